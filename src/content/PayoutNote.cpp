#include "content/PayoutNote.h"

#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "platform/ui/Graphic.h"

namespace drill::content {

void PayoutNote::Update() {
    Text* text = note.get();
    const Text* paid = gold.get();
    if (text == nullptr || paid == nullptr) return;
    GameUIManager* ui = nullptr;
    const Text* counter = Services::Find(ui) ? ui->tDollarinGame.get() : nullptr;
    const bool differs = counter != nullptr && counter->text() != paid->text();
    text->SetText(differs ? reason : "");
}

}  // namespace drill::content
