// Section 3: the development cost, from the base salary, the total duration
// of the works and the price of electricity.
#pragma once

#include "units/CostFormulas.h"

#include "toolkit/Toolkit.h"

extern TCostData CostData;

class TForm4 : public Toolkit::TForm {
public:
    TForm4();

    // Headers, row numbers and row captions.
    Toolkit::TLabel* Label1;
    Toolkit::TLabel* Label2;
    Toolkit::TLabel* Label6;
    Toolkit::TLabel* Label7;
    Toolkit::TLabel* Label8;
    Toolkit::TLabel* Label9;
    Toolkit::TLabel* Label10;
    Toolkit::TLabel* Label11;
    Toolkit::TLabel* Label12;
    Toolkit::TLabel* Label16;
    Toolkit::TLabel* Label17;
    Toolkit::TLabel* Label18;
    Toolkit::TLabel* Label19;
    Toolkit::TLabel* Label20;
    Toolkit::TLabel* Label21;
    Toolkit::TLabel* Label22;
    Toolkit::TLabel* Label3;
    // Results: base salary, the five cost rows and their total.
    Toolkit::TLabel* Label32;
    Toolkit::TLabel* Label33;
    Toolkit::TLabel* Label34;
    Toolkit::TLabel* Label35;
    Toolkit::TLabel* Label36;
    Toolkit::TLabel* Label37;
    Toolkit::TLabel* Label38;
    Toolkit::TButton* Button1;
    Toolkit::TRichEdit* RichEdit1;
    // The price of one kilowatt-hour.
    Toolkit::TLabel* Label4;
    Toolkit::TEdit* Edit1;

    void Button1Click();
};

extern TForm4* Form4;
