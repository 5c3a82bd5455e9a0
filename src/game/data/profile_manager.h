#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "game/data/account/account_forms.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"

namespace game {

/// The profile panel of the main menu. Signed out, it shows one of the four account forms: sign in,
/// register, forgotten password, new password. Signed in, it shows the account view: greeting, best score,
/// balances, avatar, the cloud copy's buttons and sign-out. At the menu's first frame it signs in by itself
/// the account that this device remembers.
///
/// The account's e-mail address is the preference "player_email"; the password that signed in is the
/// protected secret "player_password", and goes nowhere else: not into a log, a label or the preferences.
///
/// Fields: `mainMenuUIObj`, which holds "ProfilePanel" with "SignInContainer" (the forms: its first child and
/// its last four are always shown, the rows between them by form), "SignOutContainer" (the account view) and
/// "WarningPanel" (what signing out does).
class ProfileManager final : public Singleton<ProfileManager> {
public:
    /// Opens on the account view when signed in, else on the sign-in form; closing returns to the hub.
    void ShowHideProfilePanel(bool isShow);
    /// `index` as in `AccountForms::Form`. Rebinds the submit button to that form.
    void ChangeProfileForm(int index);
    /// Checks the form and sends it; the first broken rule is a toast, and nothing is sent.
    void SubmitProfileForm(int index);
    /// Fills and shows the account view.
    void PlayerProfileData();
    /// True shows the cloud sign-in button; false the cloud's save and load buttons.
    void SetActivePlayGames(bool isActive);
    /// Lets the player pick a picture from the gallery for the avatar.
    void SetPlayerPhoto();
    void ShowHideWarning();

    /// The form shown last, whose fields the submit button sends.
    int ShownForm() const { return shownForm; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    void InitializeUISettings();
    /// Car 0 shown and selected in the garage, when there is one.
    void ShowDefaultCar();
    void UpdateUISettings();

    /// Automatic, it sends the stored account; from the form, what was typed, which a success then stores.
    Routine SubmitLoginData(bool isAutomatic);
    Routine SubmitRegisterData();
    Routine SubmitForgetPasswordData();
    Routine SubmitNewPasswordData();
    Routine SignOutPlayer();

    std::string Typed(std::string_view input) const;
    AccountForms::Fields TypedFields() const;

    Ref<SceneObject> mainMenuUIObj;
    Ref<SceneObject> profilePanelObj;
    Ref<SceneObject> profileWarningObj;
    Ref<SceneObject> signInContainer;
    Ref<SceneObject> signOutContainer;
    ByName<engine::Label> textProfileDict;
    ByName<engine::Button> buttonProfileDict;
    ByName<engine::InputField> inputProfileDict;
    int shownForm = 0;
};

}  // namespace game
