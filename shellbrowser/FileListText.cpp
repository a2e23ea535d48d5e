// Size, time and buffer texts of the file list's cells.
#include "shellbrowser/FileListText.h"

#include "base/TextBuffer.h"

#include <cinttypes>

void FormatSizeText(ULONGLONG size, char* out, size_t capacity)
{
    FormatBounded(out, capacity, "%" PRIu64, static_cast<uint64_t>(size));
}

bool FormatModifiedText(const FILETIME& lastWrite, char* out, size_t capacity)
{
    if (capacity)
        out[0] = '\0';
    // The zone's rule for that date, not today's offset, so a summer date keeps its summer time.
    SYSTEMTIME utc, local;
    if (!FileTimeToSystemTime(&lastWrite, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return false;
    char date[80], time[80];
    if (!GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &local, nullptr, date, sizeof(date)) ||
        !GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, &local, nullptr, time, sizeof(time)))
        return false;
    return FormatBounded(out, capacity, "%s %s", date, time);
}

void CopyCellText(char* out, int capacity, const char* text)
{
    if (out && capacity > 0)
        CopyBounded(out, static_cast<size_t>(capacity), text);
}
