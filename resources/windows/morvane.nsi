; The Windows installer: Morvane for the user who runs it (no administrator
; needed), or for every user in Program Files, with a Start menu shortcut and
; an uninstaller that removes every file it installed.
;   makensis -DVERSION=1.0.0 -DBUILD=build-windows -DOUTFILE=... resources/windows/morvane.nsi
; Silent: setup.exe /S [/CurrentUser | /AllUsers] [/D=FOLDER]
Unicode true
Target amd64-unicode  ; a 64-bit installer, as the program is
SetCompressor /SOLID lzma

!define NAME "Morvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_MUI
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${NAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_LICENSE "${BUILD}/LICENSES.txt"  ; the program's and those of the libraries in it
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Morvane"
!define MUI_FINISHPAGE_RUN_FUNCTION StartMorvane
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "FileDescription" "${NAME} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "See LICENSE"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; From the last page, in the documents folder, as the shortcut starts it.
Function StartMorvane
  SetOutPath "$DOCUMENTS"
  Exec '"$INSTDIR\Morvane.exe"'
FunctionEnd

; The libraries' licences and the program's source, shipped beside it.
!macro LibraryFiles DO
  ${DO} "FOX-LICENSE.txt"
  ${DO} "FOX-LICENSE-ADDENDUM.txt"
  ${DO} "GMP-LGPL-3.txt"
  ${DO} "MPFR-LGPL-3.txt"
  ${DO} "GPL-3.txt"
  ${DO} "MINGW-W64-RUNTIME.txt"
  ${DO} "GCC-RUNTIME.txt"
  ${DO} "LICENSES.txt"
  ${DO} "${SOURCE}"
!macroend
!define InstallFile '!insertmacro InstallFile'
!macro InstallFile NAME
  File "${BUILD}/${NAME}"
!macroend
!define RemoveFile '!insertmacro RemoveFile'
!macro RemoveFile NAME
  Delete "$INSTDIR\${NAME}"
!macroend

Section "Morvane"
  SetOutPath "$INSTDIR"
  File "${BUILD}/Morvane.exe"
  File "${BUILD}/LICENSE"
  File "${BUILD}/README.txt"
  !insertmacro LibraryFiles "${InstallFile}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; The shortcut starts the program in the documents folder of whoever runs
  ; it (the shell expands the variable then), so that the save dialog opens
  ; there, not among the program's files: $OUTDIR is the shortcut's "Start in".
  StrCpy $OUTDIR "%USERPROFILE%\Documents"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\Morvane.exe" "" "$INSTDIR\Morvane.exe" 0
  ; Settings and Apps lists it, under HKCU or HKLM as the install mode is
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Morvane.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Morvane maintainers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2  ; KiB, as Settings and Apps shows it
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Every file the installer put there, and the folder once empty: a report
; the user saved into it stays.
Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\Morvane.exe"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\README.txt"
  !insertmacro LibraryFiles "${RemoveFile}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; the toolkit's settings of the program (the save dialog's size and style)
  ; for the user who uninstalls it
  DeleteRegKey HKCU "Software\FOX Morvane"
SectionEnd
