#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "Ui/WinControl.h"

class TValueControlView;

// A one-line text box. Text is UTF-8; positions and lengths (SelStart, SelLength, MaxLength)
// count characters. The selection runs from an anchor to the caret; what is typed replaces it. OnChange fires after every change of Text, whether
// code, a key or the view made it, and at no other time.
//
// Keys: a printable ASCII character (KeyPress) goes in at the caret, in place of the selection,
// unless MaxLength is reached; Backspace and Delete remove the selection or the character before
// or after the caret; Left, Right, Home and End move the caret, with Shift extending the
// selection. A key or character it uses is set to 0. What the control leaves alone (other
// characters, the clipboard, the mouse) is the view's: the host's view edits and reports the
// text and the selection through SetText and SetSelection.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* anOwner);
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;
    ~TEdit() override;

    const std::string& Text() const { return FText; }
    // Cut to MaxLength characters; the caret goes to the end.
    void SetText(const std::string& aValue);
    void Clear() { SetText({}); }

    // The most characters Text holds; 0 for no limit. ERangeError below 0. A lower limit cuts
    // the text.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t aValue);

    // The selection's first character and its length.
    int32_t SelStart() const { return std::min(FAnchor, FCaret); }
    int32_t SelLength() const { return std::max(FAnchor, FCaret) - SelStart(); }
    // Selects from anAnchor to aCaret (the caret may lie left of the anchor, as in a selection
    // made from right to left); both kept within the text.
    void SetSelection(int32_t anAnchor, int32_t aCaret);
    // The caret: the end of the selection that moves.
    int32_t CaretPos() const { return FCaret; }
    int32_t Anchor() const { return FAnchor; }
    void SelectAll() { SetSelection(0, Length()); }
    std::string SelText() const;
    // The text and the selection at once, as a view reports an edit (the text cut to MaxLength,
    // the selection kept within it); OnChange when the text changed.
    void SetTextAndSelection(const std::string& aText, int32_t anAnchor, int32_t aCaret);
    // Text's length in characters.
    int32_t Length() const;

    // A hint shown in grey while the box is empty (what to type there).
    const std::string& TextHint() const { return FTextHint; }
    void SetTextHint(const std::string& aValue);

    TNotifyEvent OnChange;

    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    // Typing (IsTypingKey) stays with the box.
    bool KeepsKey(uint16_t aKey, TShiftState aShift) const override;
    void KeyPress(char& Key) override;
    int BorderSize() const override { return 2; }

protected:
    // A sunken box with the text, or the hint in grey while it is empty.
    void Paint() override;

private:
    TValueControlView* View() const;
    // Puts aText in place of the selection (cut to what MaxLength leaves room for).
    void ReplaceSelection(const std::string& aText);
    // Sets the text with the caret at aCaret and nothing selected.
    void Change(const std::string& aText, int32_t aCaret);
    // Moves the caret to aPos; with aExtend the selection's other end stays.
    void MoveCaret(int32_t aPos, bool anExtend);

    std::string FText;
    std::string FTextHint;
    int32_t FMaxLength = 0;
    int32_t FAnchor = 0;
    int32_t FCaret = 0;
};
