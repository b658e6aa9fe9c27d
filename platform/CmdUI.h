// The command-state object an availability handler sets: enabled or not, checked or not.
#ifndef SWEEPDEMO_PLATFORM_CMDUI_H
#define SWEEPDEMO_PLATFORM_CMDUI_H

class CCmdUI {
public:
    explicit CCmdUI(unsigned nID) : m_nID(nID) {}

    void Enable(bool bOn = true) { m_bEnabled = bOn; }
    void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }

    unsigned m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
};

#endif
