; pcconfig.nsi: the Windows installer of pcconfig, for NSIS 3 (makensis).
; It installs the program folder that `cmake --install` stages, for all users, into
; Program Files\pcconfig, with a Start-menu shortcut, an entry in Add/Remove Programs, a
; Windows Firewall rule for the program, and an uninstaller that removes exactly that.
;
;   makensis -V2 -DSTAGE=<staged folder> -DVERSION=<x.y.z> -DOUTFILE=<setup.exe>
;            [-DICON=<icon.ico>] [-DLICENSE=<licence text>] pcconfig.nsi
;
; ICON defaults to pcconfig.ico beside this script, LICENSE to LICENSE.txt in STAGE.
; The list of files to uninstall is made at compile time by uninstall-list (bash).

!macro Require NAME
  !ifndef ${NAME}
    !error "${NAME} is not defined: makensis -DSTAGE=<folder> -DVERSION=<x.y.z> -DOUTFILE=<setup.exe> pcconfig.nsi"
  !endif
!macroend
!insertmacro Require STAGE
!insertmacro Require VERSION
!insertmacro Require OUTFILE
!ifndef ICON
  !define ICON "${__FILEDIR__}/pcconfig.ico"
!endif
!ifndef LICENSE
  !define LICENSE "${STAGE}/LICENSE.txt"
!endif

; The program is 64-bit only: a 64-bit installer writes to the real Program Files and the
; 64-bit registry view without redirection.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestSupportedOS all
ManifestDPIAware true
RequestExecutionLevel admin

!define PRODUCT "pcconfig"
!define PUBLISHER "The pcconfig developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; The same name at install and uninstall, so that neither touches another program's rule.
!define FIREWALL_RULE "pcconfig"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An earlier installation's folder is offered again.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The details stay on screen, so that a firewall rule that netsh refused is seen.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Runs netsh with ARGUMENTS and puts the command, its output and its exit code in the details.
; It never fails the installation: a missing or refusing netsh must not keep the program out.
!macro Netsh ARGUMENTS
  DetailPrint 'netsh ${ARGUMENTS}'
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" ${ARGUMENTS}'
  Pop $0
  DetailPrint "netsh exit code: $0"
!macroend

; Per-machine: the shortcut goes to all users' Start menu; stops without administrator rights.
!macro RequireAdmin
  SetShellVarContext all
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "${PRODUCT} is installed for all users: run this as an administrator." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro RequireAdmin
FunctionEnd

Function un.onInit
  !insertmacro RequireAdmin
FunctionEnd

Section "${PRODUCT}" SecProgram
  ; An installed version is removed by its own uninstaller first, so files that this version
  ; no longer has do not stay behind. _?= runs it in place and makes ExecWait wait for it.
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
  ${AndIf} ${FileExists} "$1\uninstall.exe"
    DetailPrint "Removing the installed version from $1"
    ExecWait '"$1\uninstall.exe" /S _?=$1' $0
    DetailPrint "uninstaller exit code: $0"
    Delete "$1\uninstall.exe"
    RMDir "$1"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\pcconfig.exe" "" "$INSTDIR\pcconfig.exe" 0 \
    SW_SHOWNORMAL "" "Find the price checkers on the local network and configure them"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pcconfig.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SecProgram} $0 ; in KiB, as EstimatedSize wants it
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; The discovery goes to the broadcast address and every price checker answers from its own
  ; address, which Windows Firewall does not count as a reply to anything this computer sent:
  ; without an inbound rule it drops the replies (and the frames to port 1001), and the list
  ; stays empty. A rule of that name from an earlier installation is removed first, so a
  ; reinstall leaves exactly one.
  DetailPrint "Allowing pcconfig's UDP replies through Windows Firewall"
  !insertmacro Netsh 'advfirewall firewall delete rule name="${FIREWALL_RULE}"'
  !insertmacro Netsh 'advfirewall firewall add rule name="${FIREWALL_RULE}" dir=in action=allow program="$INSTDIR\pcconfig.exe" protocol=UDP enable=yes profile=any'
SectionEnd

Section "Uninstall"
  DetailPrint "Removing pcconfig's Windows Firewall rule"
  !insertmacro Netsh 'advfirewall firewall delete rule name="${FIREWALL_RULE}" program="$INSTDIR\pcconfig.exe"'

  Delete "${SHORTCUT}"
  ; Exactly the staged files and folders; a folder is removed only once it is empty.
  !tempfile UNINSTALL_LIST
  !system 'bash "${__FILEDIR__}/uninstall-list" "${STAGE}" > "${UNINSTALL_LIST}"' = 0
  !include "${UNINSTALL_LIST}"
  !delfile "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
