// Section 2: the base salary of the engineers for each of the nine works.
#pragma once

#include "units/SalaryFormulas.h"

#include "toolkit/Toolkit.h"

extern TSalaryData SalaryData;

class TForm3 : public Toolkit::TForm {
public:
    TForm3();

    // Column headers, work numbers and work names.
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
    // Engineer categories (never read) and monthly salaries.
    Toolkit::TEdit* Edit1;
    Toolkit::TEdit* Edit2;
    Toolkit::TEdit* Edit3;
    Toolkit::TEdit* Edit4;
    Toolkit::TEdit* Edit5;
    Toolkit::TEdit* Edit6;
    Toolkit::TEdit* Edit7;
    Toolkit::TEdit* Edit8;
    Toolkit::TEdit* Edit9;
    Toolkit::TEdit* Edit10;
    Toolkit::TEdit* Edit11;
    Toolkit::TEdit* Edit12;
    Toolkit::TEdit* Edit13;
    Toolkit::TEdit* Edit14;
    Toolkit::TEdit* Edit15;
    Toolkit::TEdit* Edit16;
    Toolkit::TEdit* Edit17;
    Toolkit::TEdit* Edit18;
    Toolkit::TLabel* Label26;
    Toolkit::TLabel* Label27;
    Toolkit::TLabel* Label28;
    Toolkit::TLabel* Label29;
    // Results: the monthly-salary total, then the daily rate, labor
    // intensity, time-based pay, bonus and base salary columns, rows 1..9
    // and the total of each.
    Toolkit::TLabel* Label31;
    Toolkit::TLabel* Label32;
    Toolkit::TLabel* Label33;
    Toolkit::TLabel* Label34;
    Toolkit::TLabel* Label35;
    Toolkit::TLabel* Label36;
    Toolkit::TLabel* Label37;
    Toolkit::TLabel* Label38;
    Toolkit::TLabel* Label39;
    Toolkit::TLabel* Label40;
    Toolkit::TLabel* Label41;
    Toolkit::TLabel* Label42;
    Toolkit::TLabel* Label43;
    Toolkit::TLabel* Label44;
    Toolkit::TLabel* Label45;
    Toolkit::TLabel* Label46;
    Toolkit::TLabel* Label47;
    Toolkit::TLabel* Label48;
    Toolkit::TLabel* Label49;
    Toolkit::TLabel* Label50;
    Toolkit::TLabel* Label51;
    Toolkit::TLabel* Label52;
    Toolkit::TLabel* Label53;
    Toolkit::TLabel* Label54;
    Toolkit::TLabel* Label55;
    Toolkit::TLabel* Label56;
    Toolkit::TLabel* Label57;
    Toolkit::TLabel* Label58;
    Toolkit::TLabel* Label59;
    Toolkit::TLabel* Label60;
    Toolkit::TLabel* Label61;
    Toolkit::TLabel* Label62;
    Toolkit::TLabel* Label63;
    Toolkit::TLabel* Label64;
    Toolkit::TLabel* Label65;
    Toolkit::TLabel* Label66;
    Toolkit::TLabel* Label67;
    Toolkit::TLabel* Label68;
    Toolkit::TLabel* Label69;
    Toolkit::TLabel* Label70;
    Toolkit::TLabel* Label71;
    Toolkit::TLabel* Label72;
    Toolkit::TLabel* Label73;
    Toolkit::TLabel* Label74;
    Toolkit::TLabel* Label75;
    Toolkit::TLabel* Label76;
    Toolkit::TLabel* Label77;
    Toolkit::TLabel* Label78;
    Toolkit::TLabel* Label79;
    Toolkit::TLabel* Label80;
    Toolkit::TLabel* Label81;
    Toolkit::TButton* Button1;
    Toolkit::TRichEdit* RichEdit1;

    void Button1Click();
};

extern TForm3* Form3;
