/* shortcut-target.c: prints the program a Windows shortcut (.lnk) starts, as Windows' own shell
 * reads it (IShellLink), so that check-installer can check that the Start-menu entry names the
 * installed program. Usage: shortcut-target.exe C:\path\to\name.lnk; exit code 1 when the
 * shortcut cannot be read. */
#define COBJMACROS
#include <objbase.h>
#include <shlobj.h>
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: shortcut-target.exe SHORTCUT.lnk\n");
        return 2;
    }
    int status = 1;
    IShellLinkW *link = NULL;
    IPersistFile *file = NULL;
    wchar_t target[MAX_PATH] = L"";
    if (FAILED(CoInitialize(NULL))) return 1;
    if (SUCCEEDED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW, (void **)&link)) &&
        SUCCEEDED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void **)&file)) &&
        SUCCEEDED(IPersistFile_Load(file, argv[1], STGM_READ)) &&
        IShellLinkW_GetPath(link, target, MAX_PATH, NULL, SLGP_RAWPATH) == S_OK) {
        char utf8[4 * MAX_PATH];
        WideCharToMultiByte(CP_UTF8, 0, target, -1, utf8, sizeof utf8, NULL, NULL);
        printf("%s\n", utf8);
        status = 0;
    } else {
        fprintf(stderr, "shortcut-target: cannot read %ls\n", argv[1]);
    }
    if (file) IPersistFile_Release(file);
    if (link) IShellLinkW_Release(link);
    CoUninitialize();
    return status;
}
