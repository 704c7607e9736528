// Section 1: the labor intensity of the nine works of the development.
#pragma once

#include "units/LaborFormulas.h"

#include "toolkit/Toolkit.h"

extern TLaborData LaborData;

class TForm2 : public Toolkit::TForm {
public:
    TForm2();

    // Column headers, work numbers, work names and the total row's title.
    Toolkit::TLabel* Label1;
    Toolkit::TLabel* Label2;
    Toolkit::TLabel* Label3;
    Toolkit::TLabel* Label4;
    Toolkit::TLabel* Label5;
    Toolkit::TLabel* Label6;
    Toolkit::TLabel* Label7;
    Toolkit::TLabel* Label8;
    Toolkit::TLabel* Label9;
    Toolkit::TLabel* Label10;
    Toolkit::TLabel* Label11;
    Toolkit::TLabel* Label12;
    Toolkit::TLabel* Label13;
    Toolkit::TLabel* Label14;
    Toolkit::TLabel* Label15;
    Toolkit::TLabel* Label16;
    Toolkit::TLabel* Label17;
    Toolkit::TLabel* Label18;
    Toolkit::TLabel* Label19;
    Toolkit::TLabel* Label20;
    Toolkit::TLabel* Label21;
    Toolkit::TLabel* Label22;
    Toolkit::TLabel* Label23;
    Toolkit::TLabel* Label24;
    Toolkit::TLabel* Label25;
    // Durations of the nine works.
    Toolkit::TEdit* Edit1;
    Toolkit::TEdit* Edit2;
    Toolkit::TEdit* Edit3;
    Toolkit::TEdit* Edit4;
    Toolkit::TEdit* Edit5;
    Toolkit::TEdit* Edit6;
    Toolkit::TEdit* Edit7;
    Toolkit::TEdit* Edit8;
    Toolkit::TEdit* Edit9;
    // The total duration, the total row's Ri, and the labor intensities.
    Toolkit::TLabel* Label26;
    Toolkit::TLabel* Label27;
    Toolkit::TLabel* Label28;
    Toolkit::TLabel* Label29;
    Toolkit::TLabel* Label30;
    Toolkit::TLabel* Label31;
    Toolkit::TLabel* Label32;
    Toolkit::TLabel* Label33;
    Toolkit::TLabel* Label34;
    Toolkit::TLabel* Label35;
    Toolkit::TLabel* Label36;
    Toolkit::TLabel* Label37;
    Toolkit::TButton* Button1;
    // The Ri column of the nine work rows.
    Toolkit::TLabel* Label38;
    Toolkit::TLabel* Label39;
    Toolkit::TLabel* Label40;
    Toolkit::TLabel* Label41;
    Toolkit::TLabel* Label42;
    Toolkit::TLabel* Label43;
    Toolkit::TLabel* Label44;
    Toolkit::TLabel* Label45;
    Toolkit::TLabel* Label46;
    Toolkit::TRichEdit* RichEdit1;

    void Button1Click();
};

extern TForm2* Form2;
