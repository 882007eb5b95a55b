/* Calling convention and export marking of every deliverable.
 *
 * NOTES_CALL  the host calling convention: __stdcall on 32-bit Windows, the platform default
 *             elsewhere.
 * NOTES_EXPORT marks a function that a library's export list names. Which names a library really
 *             exports is decided by that list alone (version script on Linux, .def file on
 *             Windows); the mark only keeps the function visible to the linker under hidden
 *             default visibility.
 */
#ifndef NOTES_EXPORT_H
#define NOTES_EXPORT_H

#if defined(_WIN32)
#  define NOTES_CALL __stdcall
#  define NOTES_VISIBLE
#else
#  define NOTES_CALL
#  define NOTES_VISIBLE __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define NOTES_EXPORT extern "C" NOTES_VISIBLE
#else
#  define NOTES_EXPORT NOTES_VISIBLE
#endif

#endif
