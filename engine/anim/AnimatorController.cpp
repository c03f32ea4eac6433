/*
 * Builds an animator controller from JSON, turning the names of clips and states into array
 * indexes that the animator can use directly. The order of reading matters: clips come before the
 * states that name them, and parameters and states before the transitions that refer to them.
 * Mistakes are reported to the load context with their path in the document, and reading mostly
 * goes on, so one load can show many of them. Clip parsing also sets up what playback relies on,
 * such as value lists in step with key times and sorted events.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/FieldCodec.h"

namespace engine {

using nlohmann::json;

// The index is also the slot of the parameter's value in each Animator, so the order of this list
// must not change once animators are awake. An unknown name gives -1.
int AnimatorController::parameterIndex(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == n) return static_cast<int>(i);
    return -1;
}

// Returns the index kept in entry, in transitions and as the animator's current state, or -1 for
// an unknown name. Callers must test for -1, which elsewhere stands for any state or for no state.
int AnimatorController::stateIndex(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// On an unknown name p keeps its value and the caller must drop the track.
bool parseProperty(const std::string& s, KeyTrack::Property& p) {
    static const std::pair<const char*, KeyTrack::Property> table[] = {
        {"x", KeyTrack::Property::PositionX},       {"y", KeyTrack::Property::PositionY},
        {"rotation", KeyTrack::Property::Rotation}, {"scaleX", KeyTrack::Property::ScaleX},
        {"scaleY", KeyTrack::Property::ScaleY},     {"active", KeyTrack::Property::Active},
        {"sprite", KeyTrack::Property::Sprite},     {"color", KeyTrack::Property::Color},
    };
    for (auto& [name, prop] : table)
        if (s == name) {
            p = prop;
            return true;
        }
    return false;
}

// Makes one track for each property of each child: a child "Body" with keys for x and y yields two
// tracks, both with the path "Body". Bad tracks, keys and events are reported and mostly left out,
// while the rest of the clip is still read.
void parseClip(const std::string& name, const json& j, AnimationClip& clip, LoadContext& ctx,
               const std::string& where) {
    clip.name = name;
    if (!j.is_object()) {
        ctx.error(where, "a clip must be an object");
        return;
    }
    for (auto& [key, v] : j.items()) {
        if (key != "length" && key != "loop" && key != "tracks" && key != "events")
            ctx.error(where + "/" + key, "unknown clip field \"" + key + "\"");
    }
    if (j.contains("length"))
        FieldCodec<float>::read(j["length"], clip.length, ctx, where + "/length");
    // Tested even when the field is absent, so the default length is held to the same rule.
    // Playback takes the time modulo this length when looping, which needs it above 0.
    if (clip.length <= 0) ctx.error(where + "/length", "clip length must be above 0");
    if (j.contains("loop")) FieldCodec<bool>::read(j["loop"], clip.loop, ctx, where + "/loop");
    if (j.contains("tracks")) {
        const json& tracks = j["tracks"];
        if (!tracks.is_object())
            ctx.error(where + "/tracks", "expected an object of child paths");
        else
            for (auto& [path, props] : tracks.items()) {
                std::string tw = where + "/tracks/" + path;
                if (!props.is_object()) {
                    ctx.error(tw, "expected an object of properties");
                    continue;
                }
                for (auto& [prop, keys] : props.items()) {
                    KeyTrack t;
                    // A path of "." means the animated object itself and is stored as an empty
                    // path.
                    t.path = path == "." ? "" : path;
                    std::string kw = tw + "/" + prop;
                    // The property must be known before the keys are read, since it decides how
                    // each value is parsed and which list receives it.
                    if (!parseProperty(prop, t.property)) {
                        ctx.error(kw,
                                  "unknown animated property \"" + prop +
                                      "\" (x, y, rotation, scaleX, scaleY, active, sprite, color)");
                        continue;
                    }
                    if (!keys.is_array() || keys.empty()) {
                        ctx.error(kw, "expected a non-empty array of [time, value] keys");
                        continue;
                    }
                    float last = -1;
                    for (size_t i = 0; i < keys.size(); ++i) {
                        const json& k = keys[i];
                        std::string iw = kw + "/" + std::to_string(i);
                        float time = 0;
                        if (!k.is_array() || k.size() != 2 || !readDesignerNumber(k[0], time)) {
                            ctx.error(iw, "a key is [time, value]");
                            continue;
                        }
                        // The samplers find keys by binary search, which needs ascending times.
                        // Equal times are allowed and make a sudden jump: x keys [1, 5] and [1, 9]
                        // switch from 5 to 9 at time 1.
                        if (time < last) ctx.error(iw, "keys must be in time order");
                        last = time;
                        // Each accepted key adds one time and one entry to the list for its
                        // property, even if its value fails to read. The samplers use one index
                        // for both lists, so they must grow together; a malformed key is skipped
                        // before either is touched.
                        t.times.push_back(time);
                        if (t.property == KeyTrack::Property::Active) {
                            bool b = false;
                            FieldCodec<bool>::read(k[1], b, ctx, iw + "/1");
                            // Activation shares the number list as 1 or 0, which playback compares
                            // with 0.5 and steps rather than blends.
                            t.values.push_back(b ? 1.f : 0.f);
                        } else if (t.property == KeyTrack::Property::Sprite) {
                            SpriteRef s;
                            FieldCodec<SpriteRef>::read(k[1], s, ctx, iw + "/1");
                            t.sprites.push_back(s.asset);
                        } else if (t.property == KeyTrack::Property::Color) {
                            Color c;
                            FieldCodec<Color>::read(k[1], c, ctx, iw + "/1");
                            t.colors.push_back(c);
                        } else {
                            float f = 0;
                            FieldCodec<float>::read(k[1], f, ctx, iw + "/1");
                            t.values.push_back(f);
                        }
                    }
                    clip.tracks.push_back(std::move(t));
                }
            }
    }
    if (j.contains("events")) {
        const json& ev = j["events"];
        if (!ev.is_array())
            ctx.error(where + "/events", "expected an array of [time, \"Operation\"]");
        else
            for (size_t i = 0; i < ev.size(); ++i) {
                std::string ew = where + "/events/" + std::to_string(i);
                float t = 0;
                if (!ev[i].is_array() || ev[i].size() != 2 || !readDesignerNumber(ev[i][0], t) ||
                    !ev[i][1].is_string()) {
                    ctx.error(ew, "an event is [time, \"Operation\"]");
                    continue;
                }
                // Allows a little rounding past the end: in a clip of length 0.5, an event at
                // 0.50005 is accepted, while one at 0.6 is reported. The length must already have
                // been read by now.
                if (t < 0 || t > clip.length + 1e-4f)
                    ctx.error(ew, "event time is outside the clip");
                // Clamped because playback fires events only up to the clip's length, so one even
                // slightly beyond it would be missed.
                clip.events.push_back({std::min(t, clip.length), ev[i][1].get<std::string>()});
            }
        // Events fire in list order, so they are sorted by time. The stable sort keeps events at
        // the same time in the order they were written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    }
}

}  // namespace

// Appends to the lists in out without clearing them, so out should be a fresh controller. Only a
// document that is not an object stops the reading early.
bool AnimatorController::parse(const json& j, AnimatorController& out, LoadContext& ctx) {
    bool before = ctx.failed();
    if (!j.is_object()) {
        ctx.error("", "an animation controller must be an object");
        return false;
    }
    for (auto& [key, v] : j.items())
        if (key != "parameters" && key != "clips" && key != "states" && key != "transitions" &&
            key != "entry")
            ctx.error("/" + key, "unknown controller field \"" + key + "\"");
    if (j.contains("parameters")) {
        if (!j["parameters"].is_object())
            ctx.error("/parameters", "expected {\"Name\": \"bool\"|\"trigger\"}");
        else
            for (auto& [name, kind] : j["parameters"].items()) {
                if (kind != "bool" && kind != "trigger") {
                    ctx.error("/parameters/" + name, "a parameter is \"bool\" or \"trigger\"");
                    continue;
                }
                // The two lists run in parallel: an entry in one has its partner at the same index
                // in the other.
                out.parameters.push_back(name);
                out.parameterIsTrigger.push_back(kind == "trigger");
            }
    }
    std::map<std::string, int> clipIndex;
    if (j.contains("clips") && j["clips"].is_object())
        for (auto& [name, c] : j["clips"].items()) {
            AnimationClip clip;
            parseClip(name, c, clip, ctx, "/clips/" + name);
            // The index is taken before the clip is appended, so it equals the slot the clip is
            // about to fill. A clip with errors is entered too, which spares the states that use
            // it a second, misleading error.
            clipIndex[name] = static_cast<int>(out.clips.size());
            out.clips.push_back(std::move(clip));
        }
    else
        ctx.error("/clips", "expected an object of clips");
    if (j.contains("states") && j["states"].is_object()) {
        // nlohmann::json walks object keys in sorted order, so state indexes follow the names and
        // not the order in the document: "Run" written before "Idle" still gets the higher index.
        for (auto& [name, s] : j["states"].items()) {
            std::string sw = "/states/" + name;
            AnimatorState st;
            st.name = name;
            std::string clipName;
            // The short form is just the clip name and keeps the default speed; the object form
            // may set a speed as well.
            if (s.is_string())
                clipName = s.get<std::string>();
            else if (s.is_object() && s.contains("clip") && s["clip"].is_string()) {
                clipName = s["clip"].get<std::string>();
                if (s.contains("speed"))
                    FieldCodec<float>::read(s["speed"], st.speed, ctx, sw + "/speed");
            } else {
                ctx.error(sw, "a state is a clip name or {\"clip\": name, \"speed\": s}");
                continue;
            }
            auto it = clipIndex.find(clipName);
            if (it == clipIndex.end())
                ctx.error(sw, "no clip named \"" + clipName + "\"");
            else
                st.clip = it->second;
            // Added even when its clip was not found, so that the entry and transitions naming
            // this state still resolve and only the real mistake is reported.
            out.states.push_back(st);
        }
    } else {
        ctx.error("/states", "expected an object of states");
    }
    if (out.states.empty()) ctx.error("/states", "a controller needs at least one state");
    if (j.contains("entry")) {
        std::string e = j["entry"].is_string() ? j["entry"].get<std::string>() : "";
        out.entry = out.stateIndex(e);
        if (out.entry < 0) {
            ctx.error("/entry", "no state named \"" + e + "\"");
            // Falls back to the first state, so that a -1 is not left behind as the entry index.
            out.entry = 0;
        }
    }
    if (j.contains("transitions")) {
        const json& tr = j["transitions"];
        if (!tr.is_array())
            ctx.error("/transitions", "expected an array");
        else
            for (size_t i = 0; i < tr.size(); ++i) {
                std::string tw = "/transitions/" + std::to_string(i);
                const json& t = tr[i];
                if (!t.is_object() || !t.contains("from") || !t.contains("to") ||
                    !t["from"].is_string() || !t["to"].is_string()) {
                    ctx.error(tw, "a transition needs \"from\" and \"to\" state names");
                    continue;
                }
                for (auto& [key, v] : t.items())
                    if (key != "from" && key != "to" && key != "when" && key != "atEnd" &&
                        key != "self")
                        ctx.error(tw + "/" + key, "unknown transition field \"" + key + "\"");
                AnimatorTransition x;
                std::string from = t["from"], to = t["to"];
                // "Any" becomes -1, the same number stateIndex gives for an unknown name. The
                // check below therefore looks at the name again to tell the two apart.
                x.from = from == "Any" ? -1 : out.stateIndex(from);
                x.to = out.stateIndex(to);
                if (from != "Any" && x.from < 0)
                    ctx.error(tw + "/from", "no state named \"" + from + "\"");
                if (x.to < 0) ctx.error(tw + "/to", "no state named \"" + to + "\"");
                if (t.contains("atEnd"))
                    FieldCodec<bool>::read(t["atEnd"], x.atEnd, ctx, tw + "/atEnd");
                if (t.contains("self"))
                    FieldCodec<bool>::read(t["self"], x.allowSelf, ctx, tw + "/self");
                if (t.contains("when")) {
                    // {"Run": true} tests a flag; {"Attack 1": "trigger"} waits for a trigger.
                    const json& w = t["when"];
                    if (!w.is_object())
                        ctx.error(tw + "/when", "expected {\"Param\": true|false|\"trigger\"}");
                    else
                        for (auto& [p, v] : w.items()) {
                            // A condition keeps the parameter's name, and its index is looked up
                            // during play. Whether it tests a flag or consumes a trigger depends
                            // on the value written here, not on the kind declared under
                            // "parameters".
                            AnimatorCondition c;
                            c.parameter = p;
                            if (out.parameterIndex(p) < 0)
                                ctx.error(tw + "/when/" + p, "no parameter named \"" + p + "\"");
                            if (v.is_boolean())
                                c.value = v.get<bool>();
                            else if (v == "trigger")
                                c.trigger = true;
                            else
                                ctx.error(tw + "/when/" + p,
                                          "a condition is true, false or \"trigger\"");
                            x.conditions.push_back(c);
                        }
                }
                // Playback treats an empty condition list as met, so a transition with neither
                // would be taken as soon as its source state is tested, with no time for that
                // state to play.
                if (x.conditions.empty() && !x.atEnd)
                    ctx.error(tw, "a transition needs a condition or \"atEnd\": true");
                out.transitions.push_back(std::move(x));
            }
    }
    return ctx.failed() == before;
}

}  // namespace engine
