/*
 * Lets tests watch what a description does to components. Constructing a TTestClasses registers
 * the classes and empties the log shared by all probes in the process; its destructor takes the
 * registrations away. In between, the reader can make a TProbe by name and set it through its
 * setters, which append to that log, while the two forms note handler calls in their own Calls. A
 * test that checks the log from its first entry needs a TTestClasses made just before, since
 * nothing here clears the log later.
 */
#pragma once

// Test classes for the class registry, property tables and form-description reader and
// writer: a control whose setters log their calls, and two form classes with published
// fields and handlers.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Ui/forms/ClassRegistry.h"
#include "Ui/Form.h"
#include "Ui/forms/Published.h"
#include "Ui/Timer.h"
#include "Ui/forms/ToolkitClasses.h"
#include "Ui/WinControl.h"

enum class TProbeMode { pmOff, pmOn, pmAuto };
// The registered default of Options is the mask 1, which has to mean {oFirst}, the set a new probe
// starts with. Reordering these enumerators would break that match.
enum class TProbeOption { oFirst, oSecond, oThird };
using TProbeOptions = TFlagSet<TProbeOption>;

// Every setter call, in order, as "Name=value"; " (not loading)" is added when the probe was
// not in csLoading at the time.
inline std::vector<std::string>& ProbeLog() {
    // Created at the first call and, the function being inline, one vector for all source files
    // that include this header.
    static std::vector<std::string> log;
    return log;
}

class TProbe : public TWinControl {
public:
    explicit TProbe(TComponent* anOwner) : TWinControl(anOwner) {}

    int32_t Count() const { return FCount; }
    void SetCount(int32_t aValue) { Log("Count", std::to_string(FCount = aValue)); }
    uint8_t Level() const { return FLevel; }
    // to_string takes the byte as an int, so 10 is logged as "Level=10" and not as a character.
    void SetLevel(uint8_t aValue) { Log("Level", std::to_string(FLevel = aValue)); }
    int32_t Percent() const { return FPercent; }
    void SetPercent(int32_t aValue) { Log("Percent", std::to_string(FPercent = aValue)); }
    bool Flag() const { return FFlag; }
    void SetFlag(bool aValue) { Log("Flag", (FFlag = aValue) ? "True" : "False"); }
    TColor Shade() const { return FShade; }
    void SetShade(TColor aValue) { Log("Shade", std::to_string(FShade = aValue)); }
    TProbeMode Mode() const { return FMode; }
    void SetMode(TProbeMode aValue) { Log("Mode", std::to_string(static_cast<int>(FMode = aValue))); }
    TProbeOptions Options() const { return FOptions; }
    void SetOptions(TProbeOptions aValue) { Log("Options", std::to_string((FOptions = aValue).Bits())); }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& aValue) { Log("Text", FText = aValue); }
    const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& aValue) { Log("Label", FLabel = aValue); }
    bool Refuse() const { return false; }
    void SetRefuse(bool aValue) {
        // Thrown before anything is stored or logged, so a refused value leaves no entry; False
        // passes silently.
        if (aValue) throw Exception("the probe refuses");
    }

    TNotifyEvent OnPing;

    void Loaded() override {
        TWinControl::Loaded();
        ProbeLog().push_back("Loaded " + Name());
    }

private:
    void Log(const std::string& aName, const std::string& aValue) const {
        const bool loading = ComponentState().Contains(TComponentStateFlag::csLoading);
        ProbeLog().push_back(aName + "=" + aValue + (loading ? "" : " (not loading)"));
    }

    // These starting values must equal the defaults registered in TTestClasses, because the writer
    // leaves out a value that equals its default. With FLevel at 9, a new probe would be written
    // with a Level line. FLabel has no registered default, so it is written even at its starting
    // value.
    int32_t FCount = 0;
    uint8_t FLevel = 10;
    int32_t FPercent = 50;
    bool FFlag = false;
    TColor FShade = clWhite;
    TProbeMode FMode = TProbeMode::pmOff;
    TProbeOptions FOptions{TProbeOption::oFirst};
    std::string FText;
    std::string FLabel = "probe";
};

// A form without published fields: what most descriptions in the tests are read into.
class TBareForm : public TForm {
public:
    explicit TBareForm(TComponent* anOwner) : TForm(anOwner) {}

    std::vector<std::string> Calls;

    void FormCreate(TObject*) { Calls.push_back("FormCreate"); }
    void Ping(TObject* Sender) { Calls.push_back("Ping " + dynamic_cast<TComponent&>(*Sender).Name()); }
    void KeyPressed(TObject*, uint16_t& Key, TShiftState) { Calls.push_back("KeyPressed " + std::to_string(Key)); }
    void PanelMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
        Calls.push_back("MouseDown " + std::to_string(X) + "," + std::to_string(Y));
    }
};

// A form with two published component fields.
class TTestForm : public TBareForm {
public:
    explicit TTestForm(TComponent* anOwner) : TBareForm(anOwner) {}

    // Plain pointers that own nothing, null until a component of the same name is read; the names
    // must match those given to Field() below.
    TProbe* Probe1 = nullptr;
    TTimer* Timer1 = nullptr;
};

// Registers the toolkit's classes and the test classes for as long as it lives.
class TTestClasses {
public:
    TTestClasses() {
        // First, because the tables below name toolkit classes as their parents.
        RegisterToolkitClasses();
        RegisterClass("TProbe", FactoryOf<TProbe>());
        // Within() limits the property named just before it, Percent. Label is given without a
        // default and so is stored even when untouched, and Note has no getter or setter: its text
        // is kept from reading to writing without a member in the probe.
        RegisterPropertyTable(
            TPublished<TProbe>("TProbe", "TWinControl")
                .Integer("Count", &TProbe::Count, &TProbe::SetCount, 0)
                .Integer("Level", &TProbe::Level, &TProbe::SetLevel, 10)
                .Integer("Percent", &TProbe::Percent, &TProbe::SetPercent, 50)
                .Within(0, 100)
                .Boolean("Flag", &TProbe::Flag, &TProbe::SetFlag, false)
                .Colour("Shade", &TProbe::Shade, &TProbe::SetShade, clWhite)
                .Enum("Mode", &TProbe::Mode, &TProbe::SetMode,
                      MakeIdents<TProbeMode>({{TProbeMode::pmOff, "pmOff"}, {TProbeMode::pmOn, "pmOn"}, {TProbeMode::pmAuto, "pmAuto"}}),
                      TProbeMode::pmOff)
                .Set(
                    "Options", [](const TProbe& aProbe) { return uint64_t{aProbe.Options().Bits()}; },
                    [](TProbe& aProbe, uint64_t aMask) { aProbe.SetOptions(TProbeOptions::FromBits(static_cast<uint32_t>(aMask))); },
                    MakeIdents<TProbeOption>(
                        {{TProbeOption::oFirst, "oFirst"}, {TProbeOption::oSecond, "oSecond"}, {TProbeOption::oThird, "oThird"}}),
                    uint64_t{1})
                .String("Text", &TProbe::Text, &TProbe::SetText, "")
                .String("Label", &TProbe::Label, &TProbe::SetLabel)
                .KeptString("Note")
                .Boolean("Refuse", &TProbe::Refuse, &TProbe::SetRefuse, false)
                .Event("OnPing", &TProbe::OnPing)
                .Event("OnKeyDown", &TProbe::OnKeyDown));
        RegisterPropertyTable(TPublished<TBareForm>("TBareForm", "TForm")
                                  .Handler("FormCreate", &TBareForm::FormCreate)
                                  .Handler("Ping", &TBareForm::Ping)
                                  .Handler("KeyPressed", &TBareForm::KeyPressed)
                                  .Handler("PanelMouseDown", &TBareForm::PanelMouseDown));
        RegisterPropertyTable(
            TPublished<TTestForm>("TTestForm", "TBareForm").Field("Probe1", &TTestForm::Probe1).Field("Timer1", &TTestForm::Timer1));
        ProbeLog().clear();
    }

    // The reverse of registration: TTestForm's table goes before TBareForm's, which it names as
    // its parent, and the toolkit goes last.
    ~TTestClasses() {
        UnregisterPropertyTable("TTestForm");
        UnregisterPropertyTable("TBareForm");
        UnregisterPropertyTable("TProbe");
        UnregisterClass("TProbe");
        UnregisterToolkitClasses();
    }

    // A copy's destructor would take away the same registrations a second time.
    TTestClasses(const TTestClasses&) = delete;
    TTestClasses& operator=(const TTestClasses&) = delete;
};
