/* Windows: binds notes_util.dll from the folder of the pricer DLL that calls it.
 *
 * A host often loads a pricer by its full path from a folder of its own (a spreadsheet's library
 * declaration does). Windows would look for the pricer's imports beside the host program, not
 * beside the pricer, and the load would fail. So every pricer imports notes_util.dll as a
 * delay-loaded import, still bound by ordinal, and this hook loads it on the first call from the
 * pricer's own folder. If it is not there, the standard search order applies.
 */
#include <windows.h>
#include <delayimp.h>
#include <string.h>

static HMODULE loadBesideThisModule(const char* dllName) {
  HMODULE self = NULL;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          (LPCWSTR)(void*)&loadBesideThisModule, &self))
    return NULL;
  wchar_t path[4096];
  const DWORD n = GetModuleFileNameW(self, path, 4096);
  if (n == 0 || n >= 4096) return NULL;
  DWORD folder = n;
  while (folder > 0 && path[folder - 1] != L'\\' && path[folder - 1] != L'/') --folder;
  const size_t nameLength = strlen(dllName);
  if (folder + nameLength + 1 > 4096) return NULL;
  for (size_t i = 0; i <= nameLength; ++i) path[folder + i] = (wchar_t)(unsigned char)dllName[i];
  return LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
}

static FARPROC WINAPI notesDelayLoadHook(unsigned notification, PDelayLoadInfo info) {
  if (notification == dliNotePreLoadLibrary && _stricmp(info->szDll, "notes_util.dll") == 0)
    return (FARPROC)loadBesideThisModule(info->szDll);
  return NULL;
}

PfnDliHook __pfnDliNotifyHook2 = notesDelayLoadHook;
