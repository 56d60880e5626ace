/*
 * Keeps the text, anchor and caret of a one-line text box and tells the view and OnChange about
 * them. Typing, deleting and code that sets the text all end in SetTextAndSelection, which cuts to
 * MaxLength, clamps both ends, stores the result, and only then notifies. Caret moves go through
 * SetSelection, which does not fire OnChange. Positions count characters while the string is
 * indexed in bytes, so the helpers at the top convert before the text is cut.
 */
#include "Ui/Edit.h"

#include <utility>

#include "Rtl/Exceptions.h"
#include "Ui/Keys.h"
#include "Ui/SunkenField.h"
#include "Ui/ValueControlView.h"
#include "Ui/KeyKinds.h"

namespace {

bool IsContinuation(char aByte) { return (static_cast<unsigned char>(aByte) & 0xC0) == 0x80; }

// The characters of a UTF-8 text (a byte that continues none counts as one).
int32_t CharCount(const std::string& aText) {
    int32_t count = 0;
    for (const char byte : aText)
        if (!IsContinuation(byte)) ++count;
    return count;
}

// The byte where character aChar starts (the text's size at or past its end).
size_t ByteOf(const std::string& aText, int32_t aChar) {
    size_t at = 0;
    // Each round steps over one character's first byte and the continuation bytes after it, so in
    // "éa" character 1 starts at byte 2; a zero or negative aChar gives 0.
    for (int32_t i = 0; i < aChar && at < aText.size(); ++i) {
        ++at;
        while (at < aText.size() && IsContinuation(aText[at])) ++at;
    }
    return at;
}

// The first aChars characters of aText.
std::string Head(const std::string& aText, int32_t aChars) { return aText.substr(0, ByteOf(aText, aChars)); }

}  // namespace

TEdit::TEdit(TComponent* anOwner) : TWinControl(anOwner) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 24);
}

TEdit::~TEdit() {
    // The view reads the control: it goes first.
    DestroyHandle();
}

TValueControlView* TEdit::View() const { return dynamic_cast<TValueControlView*>(Handle()); }

int32_t TEdit::Length() const { return CharCount(FText); }

void TEdit::SetText(const std::string& aValue) {
    const int32_t end = CharCount(aValue);
    SetTextAndSelection(aValue, end, end);
}

void TEdit::SetTextAndSelection(const std::string& aText, int32_t anAnchor, int32_t aCaret) {
    // The cut comes before the clamping, so both ends are held to the text that is kept: with
    // MaxLength 3, "hello" at 5, 5 becomes "hel" at 3, 3.
    std::string text = FMaxLength > 0 ? Head(aText, FMaxLength) : aText;
    const int32_t length = CharCount(text);
    const bool changed = text != FText;
    const int32_t anchor = std::clamp(anAnchor, 0, length);
    const int32_t caret = std::clamp(aCaret, 0, length);
    // A view that reports back what the control already holds stops here, so no notice goes round
    // in a circle.
    if (!changed && anchor == FAnchor && caret == FCaret) return;
    FText = std::move(text);
    FAnchor = anchor;
    FCaret = caret;
    if (TValueControlView* view = View()) view->ValueChanged();
    Invalidate();
    if (changed) FireEvent(OnChange, this);
}

void TEdit::SetTextHint(const std::string& aValue) {
    if (aValue == FTextHint) return;
    FTextHint = aValue;
    NotifyStyleChanged();
    Invalidate();
}

void TEdit::SetMaxLength(int32_t aValue) {
    if (aValue < 0) throw ERangeError();
    if (aValue == FMaxLength) return;
    FMaxLength = aValue;
    if (TValueControlView* view = View()) view->RangeChanged();
    if (FMaxLength > 0 && Length() > FMaxLength) SetText(FText);
}

void TEdit::SetSelection(int32_t anAnchor, int32_t aCaret) {
    const int32_t length = Length();
    const int32_t anchor = std::clamp(anAnchor, 0, length);
    const int32_t caret = std::clamp(aCaret, 0, length);
    if (anchor == FAnchor && caret == FCaret) return;
    FAnchor = anchor;
    FCaret = caret;
    if (TValueControlView* view = View()) view->ValueChanged();
    Invalidate();
}

std::string TEdit::SelText() const {
    const size_t from = ByteOf(FText, SelStart());
    return FText.substr(from, ByteOf(FText, SelStart() + SelLength()) - from);
}

void TEdit::Change(const std::string& aText, int32_t aCaret) { SetTextAndSelection(aText, aCaret, aCaret); }

void TEdit::ReplaceSelection(const std::string& aText) {
    const int32_t start = SelStart();
    const int32_t selected = SelLength();
    std::string inserted = aText;
    // Selected characters count as free room: with MaxLength 5 and two of four characters
    // selected, 5 - (4 - 2) leaves room for 3.
    if (FMaxLength > 0) inserted = Head(inserted, std::max(0, FMaxLength - (Length() - selected)));
    // An empty insertion still goes on when something is selected, since that is how the deleting
    // keys remove it.
    if (inserted.empty() && selected == 0) return;
    const size_t from = ByteOf(FText, start);
    const size_t to = ByteOf(FText, start + selected);
    Change(FText.substr(0, from) + inserted + FText.substr(to), start + CharCount(inserted));
}

void TEdit::MoveCaret(int32_t aPos, bool anExtend) { SetSelection(anExtend ? FAnchor : aPos, aPos); }

void TEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    if (Shift.Contains(TShift::ssCtrl) || Shift.Contains(TShift::ssAlt)) return;
    const bool extend = Shift.Contains(TShift::ssShift);
    switch (Key) {
        case vkLeft:
            // Without Shift a selection collapses to its left end first.
            MoveCaret(!extend && SelLength() > 0 ? SelStart() : std::max(0, FCaret - 1), extend);
            break;
        case vkRight:
            MoveCaret(!extend && SelLength() > 0 ? SelStart() + SelLength() : std::min(Length(), FCaret + 1), extend);
            break;
        case vkHome: MoveCaret(0, extend); break;
        case vkEnd: MoveCaret(Length(), extend); break;
        case vkBack:
            // With nothing selected, the character before the caret is selected first, so one
            // removal path serves both cases; at the start of the text nothing is removed, yet the
            // key still counts as used.
            if (SelLength() == 0 && FCaret > 0) SetSelection(FCaret, FCaret - 1);
            ReplaceSelection({});
            break;
        case vkDelete:
            if (SelLength() == 0 && FCaret < Length()) SetSelection(FCaret, FCaret + 1);
            ReplaceSelection({});
            break;
        default: return;
    }
    Key = 0;
}

void TEdit::KeyPress(char& Key) {
    TWinControl::KeyPress(Key);
    const auto byte = static_cast<unsigned char>(Key);
    if (byte < 0x20 || byte >= 0x7F) return;
    const char typed = Key;
    // Cleared before the text changes, and also when MaxLength leaves no room, so the character
    // counts as used either way.
    Key = 0;
    ReplaceSelection(std::string(1, typed));
}

void TEdit::Paint() {
    const TSunkenField field(*this);
    const TRect& client = field.Client();
    TCanvas& canvas = Canvas();
    canvas.Brush().Style = TBrushStyle::bsClear;
    const std::string& shown = FText.empty() ? FTextHint : FText;
    canvas.Font().Color = FText.empty() ? clGrayText : Font().Color;
    // Centres the line vertically: a client height of 20 and a text height of 14 give a top of 3.
    canvas.TextOut(2, (client.Height() - canvas.TextHeight(shown)) / 2, shown);
}

bool TEdit::KeepsKey(uint16_t aKey, TShiftState aShift) const {
    return IsTypingKey(aKey, aShift) || IsTextClipboardKey(aKey, aShift);
}
