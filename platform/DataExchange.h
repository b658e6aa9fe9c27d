// Data exchange between a dialog's members and its controls, with validation on OK. A refused
// field is reported, gets the focus, and stops the exchange: the fields after it are not read.
#ifndef SWEEPDEMO_PLATFORM_DATAEXCHANGE_H
#define SWEEPDEMO_PLATFORM_DATAEXCHANGE_H

#include <string>

class DialogControls;

// Thrown by a refusal to unwind out of DoDataExchange; caught by CDialog::UpdateData.
struct DataExchangeRefused {};

class CDataExchange {
public:
    CDataExchange(DialogControls& controls, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_controls(controls) {}

    DialogControls& Controls() const { return m_controls; }
    // Remembers the control that a following validation refers to.
    void PrepareCtrl(int nIDC) { m_idLastControl = nIDC; }
    // Reports the last control's refusal and ends the exchange.
    [[noreturn]] void Fail(const std::string& message);

    const bool m_bSaveAndValidate;

private:
    DialogControls& m_controls;
    int m_idLastControl = 0;
};

// A double in an edit field, shown in general notation and read as a finite C-locale number.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// A whole number in an edit field, read as DDX_Text reads a double ("30", " 3e1 "); refused when
// it has a fraction or lies outside int's range.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// The selected index of a drop-down list.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// On OK, refuses a value outside [minVal, maxVal] (both included) in the last field exchanged.
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

#endif
