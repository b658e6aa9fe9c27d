// Resource numbers: dialogs, controls, commands, strings and the frame's resources.
#ifndef SWEEPDEMO_RES_RESOURCE_H
#define SWEEPDEMO_RES_RESOURCE_H

// Frame resources: menu, accelerators, application icon, document string.
#define IDR_MAINFRAME 128
#define IDI_SECOND_ICON 130

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_SLOWSWEEP 310
#define IDD_FASTSWEEP 312
#define IDD_CONFIG 314
#define IDD_ZSFREQ 316
#define IDD_TGLEVEL 318

// Buttons shared by every dialog, and the results of a modal run.
#define IDOK 1
#define IDCANCEL 2
#define IDC_STATIC (-1)

// Slow Sweep Setup.
#define IDC_SLOW_CENTER 1000
#define IDC_SLOW_SPAN 1001
#define IDC_SLOW_FFTSIZE 1002
// Fast Sweep Setup.
#define IDC_FAST_CENTER 1003
#define IDC_FAST_SPAN 1004
#define IDC_FAST_FFTSIZE 1005
// Configure.
#define IDC_CONFIG_ATTEN 1002
#define IDC_CONFIG_MIXER 1003
#define IDC_CONFIG_SENSITIVITY 1004
#define IDC_CONFIG_DECIMATION 1005
// Choose Center Frequency.
#define IDC_ZS_CENTER 1003
// Tracking Generator Level.
#define IDC_TG_ATTEN 1000

// The Command menu, handled by the document.
#define ID_COMMAND_INITIALIZE 32771
#define ID_COMMAND_CONFIGURE 32772
#define ID_COMMAND_SLOWSWEEP 32773
#define ID_COMMAND_FASTSWEEP 32774
#define ID_COMMAND_CLOSE 32775
#define ID_COMMAND_SHOWRAWIQ 32777
#define ID_COMMAND_IQFMDEMOD 32778
#define ID_COMMAND_IQAMDEMOD 32779
#define ID_COMMAND_TGSWEEP 32781
#define ID_COMMAND_TGLEVEL 32782

// Standard commands of the framework.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_CLOSE 57602
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_PAGE_SETUP 57605
#define ID_FILE_PRINT_SETUP 57606
#define ID_FILE_PRINT 57607
#define ID_FILE_PRINT_DIRECT 57608
#define ID_FILE_PRINT_PREVIEW 57609
#define ID_FILE_MRU_FILE1 57616
#define ID_FILE_MRU_FILE2 57617
#define ID_FILE_MRU_FILE3 57618
#define ID_FILE_MRU_FILE4 57619
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681
#define ID_VIEW_STATUS_BAR 59393

// Status bar panes.
#define ID_SEPARATOR 0
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139

// Strings.
#define IDP_OLE_INIT_FAILED 100
#define AFX_IDS_APP_TITLE 57344
#define AFX_IDS_IDLEMESSAGE 57345

#endif
