/*
 * Reads a recipe line by line into one Recipe, turning chords, sequences and beats into single
 * notes timed in seconds. The first word of a line picks its handler, and the instrument and seq
 * handlers read on through nextLine() to their own 'end'. Order in the text matters: an instrument
 * must be defined before a note uses it, and the tempo must precede the first line that counts in
 * beats. The handlers share the current line number, which a ParseError carries out, so parsing
 * stops at the first fault. The loop length is worked out after the last line.
 */
#include "synth/RecipeParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "synth/ParseError.h"
#include "synth/Pitch.h"

namespace wb::synth {

namespace {

// Caps the 'length' and 'loop' durations, every note's start and the 'len' of a note line.
constexpr double MAX_SECONDS = 300.0;
// Counted after chords and repeats are unrolled: a seq of 100 single notes with repeat 256 would
// make 25600 and is refused.
constexpr std::size_t MAX_NOTES = 20000;

using Tokens = std::vector<std::string>;

// What one pitch token asks for: the notes to sound together, an optional glide, a velocity factor.
struct Pitched {
    // MIDI numbers, at least one once readPitch() returns; a glide is allowed only when there is
    // exactly one.
    std::vector<int> notes;
    std::optional<int> glideTo;
    // Multiplied with the velocity from the note or seq options, not a replacement for it.
    double velocity = 1.0;
};

// A '#' opens a comment only at the start of a line or after a space or tab, because note names
// use it for sharps: "note bell C#4 # ding" keeps "C#4" and loses "# ding".
std::string stripComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

Tokens split(const std::string& line) {
    Tokens tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        tokens.push_back(token);
    }
    return tokens;
}

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Holds the state of one parse: the lines, the read position and the recipe being filled. It
// serves once, since run() moves the recipe out.
class Parser {
public:
    Parser(std::string_view text, std::string fileName)
        : file(std::move(fileName)) {
        std::string line;
        std::istringstream in{std::string(text)};
        while (std::getline(in, line)) {
            // Files are opened in binary mode, so lines ending in CR LF still carry the CR here.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        // Reads the member, as fileName has been moved from by now. "sounds/hint.synth" gives
        // "hint".
        recipe.name = std::filesystem::path(file).stem().string();
    }

    Recipe run() {
        Tokens tokens;
        while (nextLine(tokens)) {
            topLevel(tokens);
        }
        finish();
        return std::move(recipe);
    }

private:
    std::string file;
    std::vector<std::string> lines;
    std::size_t nextIndex = 0;
    // The line that errors are blamed on, counted from 1. Block handlers set it to other lines on
    // purpose; it stays 0 while nothing has been read.
    int lineNo = 0;
    Recipe recipe;
    bool tempoSet = false;
    // Set by loop, echo and seq lines; from then on a tempo line is refused.
    bool beatsUsed = false;
    bool lengthSet = false;
    // Kept in beats until finish() turns it into seconds; holding a value also marks the recipe as
    // a loop.
    std::optional<double> loopBeats;

    [[noreturn]] void fail(const std::string& message) const { throw ParseError(file, lineNo, message); }

    // Skips blank and comment-only lines, so on true there is at least one token and callers may
    // read the first unchecked. lineNo follows every line read, skipped ones included.
    bool nextLine(Tokens& tokens) {
        while (nextIndex < lines.size()) {
            lineNo = static_cast<int>(nextIndex) + 1;
            tokens = split(stripComment(lines[nextIndex++]));
            if (!tokens.empty()) {
                return true;
            }
        }
        return false;
    }

    // Takes a plain number or one fraction, so a triplet step can be written 1/3. The whole token
    // must be used up: "2x", "1/2/3" and "1/0" all fail.
    double number(const std::string& token, std::string_view what) const {
        auto parsePlain = [](std::string_view text, double& out) {
            // from_chars does not accept a leading plus sign.
            if (!text.empty() && text.front() == '+') {
                text.remove_prefix(1);
            }
            const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
            return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out);
        };
        double value = 0.0;
        const auto slash = token.find('/');
        bool good = false;
        if (slash == std::string::npos) {
            good = parsePlain(token, value);
        } else {
            double numerator = 0.0;
            double denominator = 0.0;
            good = parsePlain(std::string_view(token).substr(0, slash), numerator) &&
                   parsePlain(std::string_view(token).substr(slash + 1), denominator) && denominator != 0.0;
            value = good ? numerator / denominator : 0.0;
        }
        if (!good) {
            fail("bad number " + inQuotes(token) + " for " + std::string(what));
        }
        return value;
    }

    double ranged(const std::string& token, std::string_view what, double low, double high) const {
        const double value = number(token, what);
        if (value < low || value > high) {
            fail(std::string(what) + " must be between " + formatNumber(low) + " and " + formatNumber(high) +
                 ", not " + token);
        }
        return value;
    }

    // Counts the values after the keyword, so tokens must not be empty. The message quotes the
    // first value too many, which sits at index most + 1.
    void expectCount(const Tokens& tokens, std::size_t least, std::size_t most) const {
        const std::size_t values = tokens.size() - 1;
        if (values < least) {
            fail("missing value for " + inQuotes(tokens[0]));
        }
        if (values > most) {
            fail("too many values for " + inQuotes(tokens[0]) + ": " + inQuotes(tokens[most + 1]));
        }
    }

    void useBeats() { beatsUsed = true; }

    void topLevel(const Tokens& tokens) {
        const std::string& word = tokens[0];
        if (word == "tempo") {
            expectCount(tokens, 1, 1);
            if (tempoSet) {
                fail("the tempo is already set");
            }
            // A seq turns beats into seconds as it is read. At 120 a beat is 0.5 s; a later change
            // to 60 would leave those notes at the old speed while the loop length followed the
            // new one.
            if (beatsUsed) {
                fail("set the tempo before the first line that counts in beats");
            }
            recipe.tempo = ranged(tokens[1], "tempo", 20.0, 400.0);
            tempoSet = true;
        } else if (word == "length") {
            expectCount(tokens, 1, 1);
            // Checked here and in the loop branch, so the clash is caught whichever line comes
            // first.
            if (loopBeats) {
                fail("a loop's length comes from its 'loop' line");
            }
            recipe.length = ranged(tokens[1], "length", 0.01, MAX_SECONDS);
            lengthSet = true;
        } else if (word == "loop") {
            expectCount(tokens, 1, 1);
            if (lengthSet) {
                fail("a loop's length comes from its 'loop' line, not 'length'");
            }
            useBeats();
            loopBeats = ranged(tokens[1], "loop beats", 1.0, 2000.0);
        } else if (word == "channels") {
            expectCount(tokens, 1, 1);
            if (tokens[1] == "mono") {
                recipe.channels = 1;
            } else if (tokens[1] == "stereo") {
                recipe.channels = 2;
            } else {
                fail("channels must be mono or stereo, not " + inQuotes(tokens[1]));
            }
        } else if (word == "peak") {
            expectCount(tokens, 1, 1);
            recipe.peakDb = ranged(tokens[1], "peak", -24.0, -0.1);
        } else if (word == "fade") {
            expectCount(tokens, 1, 1);
            recipe.fade = ranged(tokens[1], "fade", 0.0, 2.0);
        } else if (word == "reverb") {
            expectCount(tokens, 1, 3);
            recipe.reverb.mix = ranged(tokens[1], "reverb mix", 0.0, 1.0);
            if (tokens.size() > 2) {
                recipe.reverb.room = ranged(tokens[2], "reverb room", 0.0, 1.0);
            }
            if (tokens.size() > 3) {
                recipe.reverb.damp = ranged(tokens[3], "reverb damping", 0.0, 1.0);
            }
        } else if (word == "echo") {
            expectCount(tokens, 3, 3);
            useBeats();
            recipe.echo.beats = ranged(tokens[1], "echo beats", 1.0 / 64.0, 8.0);
            recipe.echo.feedback = ranged(tokens[2], "echo feedback", 0.0, 0.9);
            recipe.echo.mix = ranged(tokens[3], "echo mix", 0.0, 1.0);
        } else if (word == "instrument") {
            instrumentBlock(tokens);
        } else if (word == "note") {
            noteLine(tokens);
        } else if (word == "seq") {
            seqBlock(tokens);
        } else if (word == "end") {
            fail("'end' without an open instrument or seq");
        } else {
            fail("unknown instruction " + inQuotes(word));
        }
    }

    void instrumentBlock(const Tokens& tokens) {
        expectCount(tokens, 2, 2);
        // Remembered because reading ahead moves lineNo to the end of the text; a missing 'end' is
        // blamed on the line that opened the block.
        const int startLine = lineNo;
        const std::string& name = tokens[1];
        if (recipe.findInstrument(name) >= 0) {
            fail("instrument " + inQuotes(name) + " is already defined");
        }
        // The block starts from a preset, and each property line then overrides part of it.
        auto timbre = Timbre::preset(tokens[2]);
        if (!timbre) {
            std::string known;
            for (const auto& preset : Timbre::presetNames()) {
                known += (known.empty() ? "" : ", ") + preset;
            }
            fail("unknown timbre " + inQuotes(tokens[2]) + " (one of " + known + ")");
        }
        Tokens line;
        while (true) {
            if (!nextLine(line)) {
                lineNo = startLine;
                fail("instrument " + inQuotes(name) + " has no 'end'");
            }
            if (line[0] == "end") {
                expectCount(line, 0, 0);
                break;
            }
            property(*timbre, name, line);
        }
        // Added only after 'end'. Notes refer to instruments by their index in this list, which
        // stays valid because the parser only appends.
        recipe.instruments.push_back({name, *timbre});
    }

    // One frequency sets both ends, so "lowpass 800" stores 800 twice, while "lowpass 800 200"
    // stores 800 and 200. 'off' restores the default setting and takes no second value.
    void filter(FilterSetting& setting, const Tokens& line) {
        expectCount(line, 1, 2);
        if (line[1] == "off") {
            expectCount(line, 1, 1);
            setting = {};
            return;
        }
        setting.fromHz = ranged(line[1], line[0], 20.0, 20000.0);
        setting.toHz = line.size() > 2 ? ranged(line[2], line[0], 20.0, 20000.0) : setting.fromHz;
    }

    // Splits at every colon and keeps empty pieces, so "2:" yields an empty amplitude that
    // number() rejects rather than a default. "2:0.5" leaves the decay scale at 1.
    Partial partial(const std::string& token) const {
        Partial p;
        std::vector<std::string> parts;
        std::size_t begin = 0;
        while (true) {
            const auto colon = token.find(':', begin);
            parts.push_back(
                token.substr(begin, colon == std::string::npos ? std::string::npos : colon - begin));
            if (colon == std::string::npos) {
                break;
            }
            begin = colon + 1;
        }
        if (parts.size() < 2 || parts.size() > 3) {
            fail("bad partial " + inQuotes(token) + " (ratio:amplitude or ratio:amplitude:decay)");
        }
        p.ratio = ranged(parts[0], "partial ratio", 0.01, 64.0);
        p.amplitude = ranged(parts[1], "partial amplitude", 0.0, 4.0);
        p.decayScale = parts.size() > 2 ? ranged(parts[2], "partial decay", 0.01, 10.0) : 1.0;
        return p;
    }

    void property(Timbre& t, const std::string& instrument, const Tokens& line) {
        const std::string& key = line[0];
        if (key == "attack") {
            expectCount(line, 1, 1);
            t.attack = ranged(line[1], key, 0.0, 10.0);
        } else if (key == "decay") {
            expectCount(line, 1, 1);
            t.decay = ranged(line[1], key, 0.005, 60.0);
        } else if (key == "sustain") {
            expectCount(line, 1, 1);
            t.sustain = ranged(line[1], key, 0.0, 1.0);
        } else if (key == "release") {
            expectCount(line, 1, 1);
            t.release = ranged(line[1], key, 0.005, 20.0);
        } else if (key == "keytrack") {
            expectCount(line, 1, 1);
            t.keytrack = ranged(line[1], key, -1.0, 2.0);
        } else if (key == "wave") {
            expectCount(line, 1, 1);
            const std::string& wave = line[1];
            if (wave == "sine") {
                t.wave = Wave::Partials;
                // A sine is a single default partial, replacing the list from the preset; the
                // other waves leave that list alone.
                t.partials = {Partial{}};
            } else if (wave == "triangle") {
                t.wave = Wave::Triangle;
            } else if (wave == "saw") {
                t.wave = Wave::Saw;
            } else if (wave == "noise") {
                t.wave = Wave::Noise;
            } else {
                fail("wave must be sine, triangle, saw or noise, not " + inQuotes(wave));
            }
        } else if (key == "partials") {
            expectCount(line, 1, 32);
            t.wave = Wave::Partials;
            t.partials.clear();
            for (std::size_t i = 1; i < line.size(); ++i) {
                t.partials.push_back(partial(line[i]));
            }
        } else if (key == "fm") {
            expectCount(line, 2, 3);
            t.fmRatio = ranged(line[1], "fm ratio", 0.01, 32.0);
            t.fmIndex = ranged(line[2], "fm index", 0.0, 20.0);
            // Leaving out the decay resets it to 0, unlike click below, where omitted values keep
            // what the preset or an earlier line set.
            t.fmDecay = line.size() > 3 ? ranged(line[3], "fm decay", 0.0, 60.0) : 0.0;
        } else if (key == "click") {
            expectCount(line, 1, 3);
            t.clickLevel = ranged(line[1], "click level", 0.0, 4.0);
            if (line.size() > 2) {
                t.clickHz = ranged(line[2], "click frequency", 20.0, 20000.0);
            }
            if (line.size() > 3) {
                t.clickDecay = ranged(line[3], "click decay", 0.0005, 1.0);
            }
        } else if (key == "bend") {
            expectCount(line, 2, 2);
            t.bendSemitones = ranged(line[1], "bend", -48.0, 48.0);
            t.bendTime = ranged(line[2], "bend time", 0.001, 10.0);
        } else if (key == "vibrato") {
            expectCount(line, 2, 2);
            t.vibratoHz = ranged(line[1], "vibrato rate", 0.0, 20.0);
            t.vibratoCents = ranged(line[2], "vibrato depth", 0.0, 200.0);
        } else if (key == "detune") {
            expectCount(line, 1, 1);
            t.detuneCents = ranged(line[1], key, 0.0, 100.0);
        } else if (key == "glide") {
            expectCount(line, 1, 1);
            t.glideTime = ranged(line[1], key, 0.0, 30.0);
        } else if (key == "transpose") {
            expectCount(line, 1, 1);
            t.transpose = ranged(line[1], key, -48.0, 48.0);
        } else if (key == "lowpass") {
            filter(t.lowpass, line);
        } else if (key == "highpass") {
            filter(t.highpass, line);
        } else if (key == "bandpass") {
            filter(t.bandpass, line);
        } else if (key == "resonance") {
            expectCount(line, 1, 1);
            t.resonance = ranged(line[1], key, 0.3, 10.0);
        } else if (key == "pan") {
            expectCount(line, 1, 1);
            t.pan = ranged(line[1], key, -1.0, 1.0);
        } else if (key == "gain") {
            expectCount(line, 1, 1);
            t.gainDb = ranged(line[1], key, -48.0, 12.0);
        } else {
            fail("unknown property " + inQuotes(key) + " in instrument " + inQuotes(instrument));
        }
    }

    int instrumentIndex(const std::string& name) const {
        const int index = recipe.findInstrument(name);
        if (index < 0) {
            fail("unknown instrument " + inQuotes(name));
        }
        return index;
    }

    // Peels the token from the right: first the velocity after '*', then the glide target after
    // '>', and what is left is a chord or notes joined by '+'. "C4>G4*0.5" gives 60 gliding to 67
    // at half velocity. The other order, "C4*0.5>G4", fails because "0.5>G4" is not a number.
    Pitched readPitch(const std::string& token) const {
        Pitched pitched;
        std::string body = token;
        if (const auto star = body.find('*'); star != std::string::npos) {
            pitched.velocity = ranged(body.substr(star + 1), "velocity", 0.0, 2.0);
            body.resize(star);
        }
        if (const auto arrow = body.find('>'); arrow != std::string::npos) {
            const std::string target = body.substr(arrow + 1);
            const auto glide = Pitch::parseNote(target);
            if (!glide) {
                fail("bad note name " + inQuotes(target));
            }
            pitched.glideTo = *glide;
            body.resize(arrow);
        }
        if (body.find(':') != std::string::npos) {
            const auto chord = Pitch::parseChord(body);
            if (!chord) {
                fail("bad chord " + inQuotes(body) + " (root:quality, e.g. A3:m7)");
            }
            pitched.notes = *chord;
        } else {
            // An empty piece, as in "C4+", reaches parseNote() and is refused. A note named twice
            // is kept twice.
            std::size_t begin = 0;
            while (true) {
                const auto plus = body.find('+', begin);
                const std::string part =
                    body.substr(begin, plus == std::string::npos ? std::string::npos : plus - begin);
                const auto note = Pitch::parseNote(part);
                if (!note) {
                    fail("bad note name " + inQuotes(part));
                }
                pitched.notes.push_back(*note);
                if (plus == std::string::npos) {
                    break;
                }
                begin = plus + 1;
            }
        }
        if (pitched.glideTo && pitched.notes.size() > 1) {
            fail("a chord cannot glide: " + inQuotes(token));
        }
        return pitched;
    }

    // Both note lines and sequences add through here, so the limits see each unrolled note, with
    // strum and humanize already in its start.
    void addNote(NoteEvent note) {
        if (recipe.notes.size() >= MAX_NOTES) {
            fail("too many notes (at most " + std::to_string(MAX_NOTES) + ")");
        }
        if (note.start > MAX_SECONDS) {
            fail("note starts after " + formatNumber(MAX_SECONDS) + " seconds");
        }
        recipe.notes.push_back(note);
    }

    // Times on a note line are in seconds, not beats, so it does not lock the tempo. One event is
    // added for each pitch, all sharing the options.
    void noteLine(const Tokens& tokens) {
        if (tokens.size() < 3) {
            fail("'note' needs an instrument and a pitch");
        }
        NoteEvent base;
        base.instrument = instrumentIndex(tokens[1]);
        const Pitched pitched = readPitch(tokens[2]);
        base.velocity = pitched.velocity;
        for (std::size_t i = 3; i < tokens.size(); i += 2) {
            const std::string& key = tokens[i];
            if (key != "at" && key != "len" && key != "vel" && key != "pan") {
                fail("unknown note option " + inQuotes(key) + " (at, len, vel, pan)");
            }
            if (i + 1 >= tokens.size()) {
                fail("missing value for " + inQuotes(key));
            }
            const std::string& value = tokens[i + 1];
            if (key == "at") {
                base.start = ranged(value, "note start", 0.0, MAX_SECONDS);
            } else if (key == "len") {
                base.length = ranged(value, "note length", 0.001, MAX_SECONDS);
            } else if (key == "vel") {
                // Multiplies the factor from the pitch token: "C4*0.5" with "vel 0.8" plays at
                // 0.4.
                base.velocity *= ranged(value, "velocity", 0.0, 2.0);
            } else {
                base.pan = ranged(value, "pan", -1.0, 1.0);
            }
        }
        for (int pitch : pitched.notes) {
            NoteEvent note = base;
            note.pitch = pitch;
            if (pitched.glideTo) {
                note.glideTo = *pitched.glideTo;
            }
            addNote(note);
        }
    }

    // at, step and strum count in beats; gate is a fraction of the step, and above 1 it lets notes
    // overlap the next step.
    struct SeqOptions {
        double at = 0.0;
        double step = 1.0;
        double gate = 1.0;
        double velocity = 1.0;
        int repeat = 1;
        double strum = 0.0;
        std::optional<double> pan;
        double humanizeMs = 0.0;
        double transpose = 0.0;
    };

    SeqOptions seqOptions(const Tokens& tokens) const {
        SeqOptions options;
        for (std::size_t i = 2; i < tokens.size(); i += 2) {
            const std::string& key = tokens[i];
            if (i + 1 >= tokens.size()) {
                fail("missing value for " + inQuotes(key));
            }
            const std::string& value = tokens[i + 1];
            if (key == "at") {
                options.at = ranged(value, "seq start", 0.0, 4000.0);
            } else if (key == "step") {
                options.step = ranged(value, "step", 1.0 / 64.0, 64.0);
            } else if (key == "gate") {
                options.gate = ranged(value, "gate", 0.01, 16.0);
            } else if (key == "vel") {
                options.velocity = ranged(value, "velocity", 0.0, 2.0);
            } else if (key == "repeat") {
                // A fraction is cut off, so 2.5 plays twice.
                options.repeat = static_cast<int>(ranged(value, "repeat", 1.0, 256.0));
            } else if (key == "strum") {
                options.strum = ranged(value, "strum", 0.0, 4.0);
            } else if (key == "pan") {
                options.pan = ranged(value, "pan", -1.0, 1.0);
            } else if (key == "humanize") {
                options.humanizeMs = ranged(value, "humanize", 0.0, 50.0);
            } else if (key == "transpose") {
                options.transpose = ranged(value, "transpose", -48.0, 48.0);
            } else {
                fail("unknown seq option " + inQuotes(key) +
                     " (at, step, gate, vel, repeat, strum, pan, humanize, transpose)");
            }
        }
        return options;
    }

    // Keeps the source line with each token, because the steps are decoded only after the whole
    // block has been read, and once more on every repeat.
    struct SeqToken {
        std::string text;
        int line = 0;
    };

    void seqBlock(const Tokens& tokens) {
        if (tokens.size() < 2) {
            fail("'seq' needs an instrument");
        }
        useBeats();
        const int startLine = lineNo;
        const int instrument = instrumentIndex(tokens[1]);
        const SeqOptions options = seqOptions(tokens);

        std::vector<SeqToken> steps;
        Tokens line;
        while (true) {
            if (!nextLine(line)) {
                lineNo = startLine;
                fail("seq for " + inQuotes(tokens[1]) + " has no 'end'");
            }
            if (line[0] == "end") {
                expectCount(line, 0, 0);
                break;
            }
            for (const auto& token : line) {
                steps.push_back({token, lineNo});
            }
        }
        const int endLine = lineNo;

        const double spb = recipe.secondsPerBeat();
        // A small repeatable generator: the same recipe always renders the same sound.
        std::uint32_t state = 0x9e3779b9u ^ static_cast<std::uint32_t>(startLine * 7919);
        // One xorshift step, scaled to run from 0 up to but not including 1. The seed uses the
        // line of the 'seq' word, so moving a block to another line changes its humanizing.
        auto random01 = [&state] {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<double>(state) / 4294967296.0;
        };

        // Runs on across passes: with 8 steps of half a beat, the second pass starts 4 beats after
        // the first.
        double beat = options.at;
        for (int pass = 0; pass < options.repeat; ++pass) {
            // Starts empty in each pass, so a '-' at the start of a repeat only lets time pass. It
            // holds indices, not pointers, because adding notes can move the vector's storage.
            std::vector<std::size_t> sounding; // notes a '-' would lengthen
            for (const auto& step : steps) {
                // Points errors at the step's own line, as reading has already moved on to 'end'.
                lineNo = step.line;
                if (step.text == "|") {
                    continue;
                }
                if (step.text == ".") {
                    // A rest ends the tie, so a following '-' has nothing to lengthen.
                    sounding.clear();
                } else if (step.text == "-") {
                    for (std::size_t index : sounding) {
                        // Adds a full step, without the gate. At 120 with step 1 and gate 0.5, "C4
                        // -" lasts 0.25 + 0.5 = 0.75 s.
                        recipe.notes[index].length += options.step * spb;
                    }
                } else {
                    const Pitched pitched = readPitch(step.text);
                    sounding.clear();
                    for (std::size_t k = 0; k < pitched.notes.size(); ++k) {
                        NoteEvent note;
                        note.instrument = instrument;
                        note.pitch = pitched.notes[k] + options.transpose;
                        if (pitched.glideTo) {
                            // The target moves by the same amount as the pitch, so the interval of
                            // the glide is kept.
                            note.glideTo = *pitched.glideTo + options.transpose;
                        }
                        // Each further chord note starts strum beats later: with strum 0.1 at 120,
                        // the third note is 0.1 s behind the first.
                        note.start = (beat + options.strum * static_cast<double>(k)) * spb;
                        note.length = options.step * options.gate * spb;
                        note.velocity = options.velocity * pitched.velocity;
                        note.pan = options.pan;
                        // Starts only move later, by less than humanizeMs, so none falls below
                        // zero; velocity is scaled by 0.94 up to just under 1.06. Each chord note
                        // draws its own pair of numbers.
                        if (options.humanizeMs > 0.0) {
                            note.start += random01() * options.humanizeMs / 1000.0;
                            note.velocity *= 0.94 + 0.12 * random01();
                        }
                        addNote(note);
                        sounding.push_back(recipe.notes.size() - 1);
                    }
                }
                beat += options.step;
            }
        }
        // finish() may fail without another line being read, and its message should then point at
        // the block's 'end', not at a step.
        lineNo = endLine;
    }

    // Runs after the last line, when the tempo can no longer change, so 16 loop beats at 120
    // become 8 s.
    void finish() {
        if (recipe.notes.empty()) {
            fail("the recipe plays no notes");
        }
        if (loopBeats) {
            recipe.loop = true;
            recipe.length = *loopBeats * recipe.secondsPerBeat();
            // The limit on beats alone does not bound the time: 2000 beats at 120 last 1000 s.
            if (recipe.length > MAX_SECONDS) {
                fail("the loop is longer than " + formatNumber(MAX_SECONDS) + " seconds");
            }
        }
    }
};

} // namespace

Recipe RecipeParser::parse(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).run();
}

Recipe RecipeParser::parseFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ParseError(path.string(), 0, "cannot read the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
}

} // namespace wb::synth
