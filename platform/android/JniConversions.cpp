/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, and wraps that for Java
 * strings. Each direction decodes a code point, replaces what is malformed with U+FFFD, and
 * appends the result in the other encoding, so bad input never stops a conversion. The JNI
 * functions at the end use Java's UTF-16 calls, which keeps modified UTF-8 out of the path.
 */
#include "JniConversions.h"

namespace tin {
namespace jni {
namespace {

static_assert(sizeof(jchar) == sizeof(char16_t), "Java chars are UTF-16 code units");

const char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one code point at `i`; returns the number of bytes it took, or 0
// when the bytes there are not valid UTF-8 (overlong, surrogate, too large,
// truncated).
size_t decodeOne(const std::string& s, size_t i, char32_t& out) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    size_t length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // This must come before the loop, which would otherwise read past the end of a truncated
    // sequence.
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char byte = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(byte)) return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    // The minimum is the smallest value that needs this many bytes. C0 80 decodes to 0, which is
    // below 0x80, so it is refused as overlong.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // The 20 bits left are split into two halves of ten. U+1F600 leaves 0xF600, whose halves 0x3D
    // and 0x200 give the pair D83D DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC: the top four bits go in the lead byte, then six
        // in each byte after it.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // This is enough without growing: one to three bytes give one unit, four bytes give two, and a
    // bad byte gives one.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        size_t used = decodeOne(utf8, i, cp);
        if (used == 0) {
            cp = kReplacement;
            // Only one byte is skipped, so decoding resumes at the next one and a valid character
            // after a bad byte survives. A text ending in the cut sequence E2 82 yields two
            // replacements.
            used = 1;
        }
        appendUtf16(out, cp);
        i += used;
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        char32_t cp = unit;
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            // This reverses appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra increment then skips the low half.
            cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

jstring newJavaString(JNIEnv* env, const char* utf8) {
    if (!utf8) return nullptr;
    const std::u16string text = utf8ToUtf16(utf8);
    // NewString takes a length, so no terminator is needed. It returns null with a Java exception
    // pending when memory runs out.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string toStdString(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // GetStringRegion copies into our buffer, so there is nothing to release afterwards.
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    return utf16ToUtf8(units);
}

}  // namespace jni
}  // namespace tin
