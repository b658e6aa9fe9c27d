/*
 * Builds a Qt status bar inside a frame and fills it with label panes from an array of ids. Create
 * must succeed before SetIndicators, which can be called again to replace the panes. The frame
 * owns the widgets, so they are held through QPointers that turn null if Qt destroys them first.
 */
#include "StatusBar.h"

#include <QLabel>
#include <QStatusBar>

#include "FrameWnd.h"
#include "LockIndicators.h"
#include "QtResources.h"
#include "resource.h"

CStatusBar::~CStatusBar() {
    ReleaseMessagePane();
}

void CStatusBar::ReleaseMessagePane() {
    // Clears the frame's message pane only while it is still this bar's first pane, so one set by
    // somebody else is left alone.
    if (m_frame && !m_panes.empty() && m_frame->GetMessagePane() == m_panes.front()) {
        m_frame->SetMessagePane(nullptr);
    }
}

bool CStatusBar::Create(CFrameWnd* pParentWnd, unsigned dwStyle, unsigned nID) {
    // Refused before anything is made: a second Create on this object, or an id the frame already
    // uses.
    if (pParentWnd == nullptr || m_bar || pParentWnd->GetControlBar(nID) != nullptr) return false;
    auto* bar = new QStatusBar(pParentWnd);
    bar->setObjectName(QStringLiteral("statusBar%1").arg(nID));
    bar->setSizeGripEnabled(true);
    pParentWnd->setStatusBar(bar);
    bar->setVisible((dwStyle & WS_VISIBLE) != 0);
    pParentWnd->AddControlBar(nID, bar);
    m_frame = pParentWnd;
    m_bar = bar;
    m_showsMessages = nID == AFX_IDW_STATUS_BAR;
    return true;
}

bool CStatusBar::SetIndicators(const unsigned* lpIDArray, int nIDCount) {
    if (!m_bar || lpIDArray == nullptr || nIDCount < 0) return false;
    // The frame must let go of the first pane before the loop below deletes it.
    ReleaseMessagePane();
    for (const QPointer<QLabel>& pane : m_panes) delete pane.data();
    m_panes.clear();
    delete m_indicators.data();
    m_indicators = new LockIndicators(m_bar);
    for (int i = 0; i < nIDCount; ++i) {
        const unsigned id = lpIDArray[i];
        auto* pane = new QLabel(m_bar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        pane->setTextFormat(Qt::PlainText);
        if (id == ID_SEPARATOR) {
            pane->setText(ResourceString(AFX_IDS_IDLEMESSAGE));
            m_bar->addWidget(pane, 1);
        } else {
            pane->setText(ResourceString(id));
            pane->setAlignment(Qt::AlignCenter);
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // Wide enough for the text, as a pane sized to its string is.
            pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + 12);
            // Permanent widgets sit to the right of ordinary ones whatever the order of the ids,
            // while m_panes keeps the array's order for GetPane.
            m_bar->addPermanentWidget(pane);
            m_indicators->Watch(id, pane);
        }
        m_panes.emplace_back(pane);
    }
    // The first pane receives the messages, whatever its id.
    if (m_showsMessages && m_frame && !m_panes.empty()) m_frame->SetMessagePane(m_panes.front());
    return true;
}

QLabel* CStatusBar::GetPane(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
    return m_panes[static_cast<size_t>(nIndex)].data();
}

void CStatusBar::SetPaneText(int nIndex, const QString& text) {
    if (QLabel* pane = GetPane(nIndex)) pane->setText(text);
}
