#pragma once
// The characters that the Windows code page 1252 puts between 0x80 and 0x9F,
// where Latin-1 has control codes; the rest of its upper half is Latin-1.
// The text exports write it and the PDF's standard fonts encode it.

namespace orl::report {

// The byte of `u` among 0x80 to 0x9F; 0 when the code page has it not there.
inline unsigned char cp1252High(char16_t u)
{
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i)
        if (high[i] && high[i] == u)
            return (unsigned char)(0x80 + i);
    return 0;
}

} // namespace orl::report
