/*
 * Checks art files before the game uses them and says where the first problem lies. An SVG goes
 * through a hand-written reader that walks the text once, keeping a position and a stack of open
 * elements, and stops at the first thing that breaks XML's structure. A font gets its table
 * directory read and each listed table compared with the size of the file; outlines themselves are
 * not decoded. Both checks return false with a place and a message, as a line and column for text
 * and a byte for fonts, and leave both strings alone on success.
 */
#include "engine/content/ArtCheck.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace engine {

std::string placeIn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace {

// Bytes from 0x80 up are accepted without decoding them, so a name with UTF-8 letters is read
// whole.
bool nameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool nameChar(char c) {
    return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
// XML's four white space characters; isspace() would also take a vertical tab and a form feed.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A small reader of XML's structure: enough to tell a whole document from a broken one.
class XmlReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit XmlReader(std::string_view text) : t_(text) {}

    // Good for one call, since neither the position nor the stack is reset. Each round of the loop
    // either moves i_ forward or returns false, which is what makes it end.
    bool read(std::string& where, std::string& error) {
        // A UTF-8 byte order mark may precede the first tag; without this step it would count as
        // text outside the root.
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
        bool rootSeen = false;
        while (true) {
            skipBlanks();
            if (i_ >= t_.size()) break;
            if (t_[i_] != '<') {
                if (stack_.empty()) return fail("text outside the <svg> element", where, error);
                if (!text(where, error)) return false;
                continue;
            }
            // The longer openings must be tried before "<!", which is a prefix of both: otherwise
            // the first > inside a comment or a CDATA section would end it.
            if (startsWith("<!--")) {
                if (!skipPast("-->", "a comment that never ends", where, error)) return false;
            } else if (startsWith("<![CDATA[")) {
                if (!skipPast("]]>", "a CDATA section that never ends", where, error)) return false;
            } else if (startsWith("<!")) {
                if (!skipPast(">", "a declaration that never ends", where, error)) return false;
            } else if (startsWith("<?")) {
                if (!skipPast("?>", "a processing instruction that never ends", where, error))
                    return false;
            } else if (startsWith("</")) {
                // Kept so that an error points at the < of the tag and not at where reading
                // stopped.
                const size_t at = i_;
                i_ += 2;
                const std::string name = readName();
                skipBlanks();
                if (name.empty() || i_ >= t_.size() || t_[i_] != '>')
                    return failAt(at, "a broken closing tag", where, error);
                ++i_;
                // Elements must close in the reverse order of opening, so only the top of the
                // stack may match: "<g></a>" reports that </a> closes <g>.
                if (stack_.empty() || stack_.back() != name)
                    return failAt(at,
                                  "</" + name + "> closes " +
                                      (stack_.empty() ? "nothing" : "<" + stack_.back() + ">"),
                                  where, error);
                stack_.pop_back();
            } else {
                const size_t at = i_;
                if (stack_.empty() && rootSeen)
                    return failAt(at, "a second element after the <svg> element", where, error);
                std::string name;
                bool selfClosing = false;
                if (!tag(name, selfClosing, where, error)) return false;
                // An empty stack here means this is the outermost element, as a second one was
                // turned away above.
                if (stack_.empty()) {
                    rootSeen = true;
                    if (name != "svg")
                        return failAt(at, "the outermost element is <" + name + ">, not <svg>",
                                      where, error);
                }
                // A self-closing element has no closing tag to wait for, so "<svg/>" alone is a
                // whole document.
                if (!selfClosing) stack_.push_back(name);
            }
        }
        if (!stack_.empty())
            return fail("the file ends inside <" + stack_.back() + "> (cut short?)", where, error);
        if (!rootSeen) return fail("no <svg> element", where, error);
        return true;
    }

private:
    bool startsWith(std::string_view s) const { return t_.substr(i_, s.size()) == s; }
    void skipBlanks() {
        while (i_ < t_.size() && blank(t_[i_])) ++i_;
    }
    // Returns an empty string and leaves i_ in place when the next byte cannot start a name;
    // callers take that as the error.
    std::string readName() {
        const size_t from = i_;
        if (i_ < t_.size() && nameStart(t_[i_]))
            while (i_ < t_.size() && nameChar(t_[i_])) ++i_;
        return std::string(t_.substr(from, i_ - from));
    }
    // The position moves only on success, so a failure points at the opening marker.
    bool skipPast(std::string_view end, const char* what, std::string& where, std::string& error) {
        const size_t at = t_.find(end, i_);
        if (at == std::string_view::npos) return failAt(i_, what, where, error);
        i_ = at + end.size();
        return true;
    }
    // "&name;" or "&#123;" or "&#x1F;"
    bool reference(std::string& where, std::string& error) {
        // Starts on the & and ends just past the semicolon. Only the form is checked: a named
        // reference passes whether or not the name is defined.
        const size_t at = i_++;
        if (i_ < t_.size() && t_[i_] == '#') {
            ++i_;
            const bool hex = i_ < t_.size() && t_[i_] == 'x';
            if (hex) ++i_;
            const size_t digits = i_;
            while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) ||
                                      (hex && std::isxdigit(static_cast<unsigned char>(t_[i_])))))
                ++i_;
            // At least one digit is required, so "&#;" and "&#x;" both fail here.
            if (i_ == digits) return failAt(at, "a broken character reference", where, error);
        } else if (readName().empty()) {
            return failAt(at, "a bare & (write &amp;)", where, error);
        }
        if (i_ >= t_.size() || t_[i_] != ';')
            return failAt(at, "a reference without its closing ;", where, error);
        ++i_;
        return true;
    }
    bool text(std::string& where, std::string& error) {
        while (i_ < t_.size() && t_[i_] != '<') {
            if (t_[i_] == '&') {
                if (!reference(where, error)) return false;
            } else {
                ++i_;
            }
        }
        return true;
    }
    // Starts on the < and ends past the closing >. It only ever sets selfClosing to true, so the
    // caller must pass it in as false.
    bool tag(std::string& name, bool& selfClosing, std::string& where, std::string& error) {
        const size_t at = i_++;
        name = readName();
        if (name.empty()) return failAt(at, "a < that starts no element", where, error);
        std::vector<std::string> attributes;
        while (true) {
            const size_t before = i_;
            skipBlanks();
            if (i_ >= t_.size()) return failAt(at, "<" + name + "> is cut short", where, error);
            if (t_[i_] == '>') {
                ++i_;
                return true;
            }
            if (startsWith("/>")) {
                i_ += 2;
                selfClosing = true;
                return true;
            }
            // Nothing was skipped since the name or the last value, and the tag does not end here,
            // as in a="1"b="2".
            if (i_ == before) return failAt(i_, "attributes must be apart", where, error);
            const size_t attrAt = i_;
            const std::string attr = readName();
            if (attr.empty()) return failAt(attrAt, "a broken attribute", where, error);
            for (const std::string& seen : attributes)
                if (seen == attr)
                    return failAt(attrAt, "attribute " + attr + " twice", where, error);
            attributes.push_back(attr);
            skipBlanks();
            if (i_ >= t_.size() || t_[i_] != '=')
                return failAt(attrAt, "attribute " + attr + " has no value", where, error);
            ++i_;
            skipBlanks();
            if (i_ >= t_.size() || (t_[i_] != '"' && t_[i_] != '\''))
                return failAt(attrAt, "the value of " + attr + " is not quoted", where, error);
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside.
            const char quote = t_[i_++];
            while (i_ < t_.size() && t_[i_] != quote) {
                // This also catches a lost closing quote at the next tag, instead of far down the
                // file.
                if (t_[i_] == '<')
                    return failAt(i_, "a < inside the value of " + attr, where, error);
                if (t_[i_] == '&') {
                    if (!reference(where, error)) return false;
                } else {
                    ++i_;
                }
            }
            if (i_ >= t_.size())
                return failAt(attrAt, "the value of " + attr + " never ends", where, error);
            ++i_;
        }
    }
    bool fail(const std::string& what, std::string& where, std::string& error) {
        return failAt(t_.size(), what, where, error);
    }
    // Returns false so that a caller can report and leave in one statement.
    bool failAt(size_t at, const std::string& what, std::string& where, std::string& error) {
        where = placeIn(t_, at);
        error = what;
        return false;
    }

    std::string_view t_;
    size_t i_ = 0;
    // Names of the elements still open, outermost first.
    std::vector<std::string> stack_;
};

// Big-endian, so the bytes 00 01 00 00 give 0x00010000. Going through unsigned char keeps bytes
// from 0x80 up from being sign-extended. The caller must have checked that four bytes exist at
// this place.
uint32_t be32(std::string_view b, size_t at) {
    auto u = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + k])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}
uint16_t be16(std::string_view b, size_t at) {
    return static_cast<uint16_t>((static_cast<unsigned char>(b[at]) << 8) |
                                 static_cast<unsigned char>(b[at + 1]));
}

}  // namespace

bool checkSvgText(std::string_view text, std::string& where, std::string& error) {
    return XmlReader(text).read(where, error);
}

// The order of the checks matters: each read comes after the test that proves its bytes are inside
// the file.
bool checkFontBytes(std::string_view bytes, std::string& where, std::string& error) {
    auto fail = [&](size_t at, std::string what) {
        where = "byte " + std::to_string(at);
        error = std::move(what);
        return false;
    };
    if (bytes.size() < 12) return fail(0, "too short to be a font");
    const uint32_t version = be32(bytes, 0);
    if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ && version != 0x74727565)
        return fail(0, "not a TrueType or OpenType font");
    const uint16_t tables = be16(bytes, 4);
    // The directory follows the 12-byte header with 16 bytes for each table, so 10 tables need 12
    // + 160 = 172 bytes.
    if (12 + size_t{tables} * 16 > bytes.size())
        return fail(12, "its table directory runs past the end of the file");
    struct Table {
        std::string tag;
        size_t offset = 0, length = 0;
    };
    std::vector<Table> found;
    for (size_t i = 0; i < tables; ++i) {
        const size_t rec = 12 + i * 16;
        Table t{std::string(bytes.substr(rec, 4)), be32(bytes, rec + 8), be32(bytes, rec + 12)};
        // The offset is tested first so that the subtraction cannot wrap. In a file of 1000 bytes,
        // a table at 900 with length 200 fails because only 100 bytes remain.
        if (t.offset > bytes.size() || t.length > bytes.size() - t.offset)
            return fail(rec, "table '" + t.tag + "' runs past the end of the file (cut short?)");
        found.push_back(t);
    }
    // The pointers lead into found, which must not grow from here on.
    auto find = [&](const char* tag) -> const Table* {
        for (const Table& t : found)
            if (t.tag == tag) return &t;
        return nullptr;
    };
    for (const char* needed : {"head", "cmap", "hhea", "hmtx", "maxp"})
        if (!find(needed)) return fail(12, std::string("it has no '") + needed + "' table");
    // One kind of outline is enough. Tags are four bytes long, hence the space in 'CFF '.
    if (!find("glyf") && !find("CFF ") && !find("CFF2")) return fail(12, "it has no outlines");
    const Table* head = find("head");
    // The table is already known to lie inside the file, so a length of 16 makes the four bytes at
    // 12 readable.
    if (head->length < 16 || be32(bytes, head->offset + 12) != 0x5F0F3CF5)
        return fail(head->offset, "its 'head' table is not one");
    return true;
}

}  // namespace engine
