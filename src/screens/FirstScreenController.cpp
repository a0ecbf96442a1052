/*
 * Counts frames down after the screen start and asks for the next scene when the count reaches
 * zero, leaving out frames in which the consent dialog is pending.
 */
#include "screens/FirstScreenController.h"

#include "consent/GDPRDialogController.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"

namespace wb {

void FirstScreenController::Describe(ClassInfo<FirstScreenController>& c) {
    WB_FIELD(c, counter);
}

void FirstScreenController::Start() {
    ScreenController::Start();
    Screen::SetFullScreen(true);
    Debug::Log("FirstScreenController");
}

void FirstScreenController::Update() {
    SectionController::Update();
    if (GDPRDialogController::IsPending())
        return;
    --counter;
    // Testing for equality asks for the load once, as later frames take the counter below zero.
    if (counter == 0)
        SceneManager::LoadScene(NEXT_SCENE);
}

} // namespace wb
