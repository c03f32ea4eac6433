#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace engine {

/// A name the code uses for something the content defines: an animator parameter, a pool, a
/// tag, a scene or a preference key. Written as a literal (`AnimParam Run{"Run"}`) it costs a
/// pointer and a length and is compared by its text. Component types declare the names they use
/// in their registration, and the content check resolves each one before the first frame.
///
/// Names that come from content or are put together at run time are made explicitly
/// (`SceneName(link.scene)`); such a name only views the text, like a string_view, so it is
/// for passing on, not for keeping.
template <class Kind>
class Name {
public:
    constexpr Name() = default;
    template <std::size_t N>
    constexpr Name(const char (&text)[N]) : text_(text, std::char_traits<char>::length(text)) {}
    constexpr explicit Name(std::string_view text) : text_(text) {}

    [[nodiscard]] constexpr std::string_view view() const { return text_; }
    [[nodiscard]] std::string str() const { return std::string(text_); }
    [[nodiscard]] constexpr bool empty() const { return text_.empty(); }

    friend constexpr bool operator==(Name a, Name b) { return a.text_ == b.text_; }
    friend constexpr bool operator==(Name a, std::string_view b) { return a.text_ == b; }
    template <std::size_t N>
    friend constexpr bool operator==(Name a, const char (&b)[N]) {
        return a.text_ == std::string_view(b);
    }
    friend constexpr bool operator<(Name a, Name b) { return a.text_ < b.text_; }
    friend std::ostream& operator<<(std::ostream& out, Name n) { return out << n.text_; }

private:
    std::string_view text_;
};

struct AnimParamKind;
struct PoolNameKind;
struct TagKind;
struct SceneNameKind;
struct PrefKeyKind;

/// A flag or trigger of an animator controller.
using AnimParam = Name<AnimParamKind>;
/// A pool of PoolManager (listed under "pools" in settings.json).
using PoolName = Name<PoolNameKind>;
/// An object's tag (listed under "tags" in settings.json).
using Tag = Name<TagKind>;
/// A scene of the build order.
using SceneName = Name<SceneNameKind>;
/// A key of the preference store.
using PrefKey = Name<PrefKeyKind>;

}  // namespace engine
