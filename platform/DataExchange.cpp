/*
 * Moves values between dialog members and controls, with m_bSaveAndValidate choosing the
 * direction. Each DDX function first records its control, so a DDV check must directly follow the
 * exchange of the field it judges. A refusal throws, which leaves the members of later fields
 * unchanged while earlier ones keep their new values.
 */
#include "DataExchange.h"

#include <cmath>
#include <limits>

#include "Dialog.h"
#include "Format.h"
#include "NumberText.h"

void CDataExchange::Fail(const std::string& message) {
    m_controls.Refuse(m_idLastControl, message);
    throw DataExchangeRefused{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->Controls().SetWindowText(nIDC, FormatDouble(value));
        return;
    }
    const auto parsed = ParseDouble(pDX->Controls().GetWindowText(nIDC));
    if (!parsed) pDX->Fail("Please enter a number.");
    value = *parsed;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->Controls().SetWindowText(nIDC, std::to_string(value));
        return;
    }
    const auto parsed = ParseDouble(pDX->Controls().GetWindowText(nIDC));
    // The range is tested while the value is still a double, because converting one outside int's
    // range is undefined. "3e1" gives 30; "2.5" is refused since trunc yields 2.
    if (!parsed || std::trunc(*parsed) != *parsed || *parsed < std::numeric_limits<int>::min() ||
        *parsed > std::numeric_limits<int>::max()) {
        pDX->Fail("Please enter an integer.");
    }
    value = static_cast<int>(*parsed);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        const int selected = pDX->Controls().GetCurSel(nIDC);
        // Fail does not return, so a negative selection never reaches index.
        if (selected < 0) pDX->Fail("Please choose an item from the list.");
        index = selected;
    } else {
        pDX->Controls().SetCurSel(nIDC, index);
    }
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    if (!pDX->m_bSaveAndValidate) return;
    // The DDX call has already stored the value, so a refused one stays in the member.
    if (value < minVal || value > maxVal) {
        pDX->Fail(Format("Please enter a number between %s and %s.", FormatDouble(minVal).c_str(),
                         FormatDouble(maxVal).c_str()));
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (!pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        pDX->Fail(Format("Please enter an integer between %d and %d.", minVal, maxVal));
    }
}
