/*
 * Compares the payout and the pill's number as strings each frame; with no counter set, the note
 * is emptied.
 */
#include "content/PayoutNote.h"

#include "platform/ui/Graphic.h"

namespace drill::content {

void PayoutNote::Update() {
    Text* text = note.get();
    const Text* paid = gold.get();
    if (text == nullptr || paid == nullptr) return;
    const Text* shown = counter.get();
    const bool differs = shown != nullptr && shown->text() != paid->text();
    text->SetText(differs ? reason : "");
}

}  // namespace drill::content
