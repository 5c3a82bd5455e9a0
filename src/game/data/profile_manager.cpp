/*
 * Runs the profile panel, which shows account forms to a guest and a summary with balances to a
 * signed-in player. OnCreate collects the panel's labels, buttons and inputs by their scene names,
 * and the other methods reach them through those dictionaries. A submitted form is checked first,
 * then a routine sends it to the account server and reports the answer with a toast and a sound. A
 * successful sign-in fills DataManager and stores the account, which OnFirstFrame uses to sign in
 * by itself at a later start; SignOutPlayer removes both again.
 */
#include "game/data/profile_manager.h"

#include <array>

#include "engine/render/text/markup.h"
#include "engine/ui/graphics/image.h"
#include "game/data/account/account_protocol.h"
#include "game/data/cloud/gpg_cloud_manager.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/skin_image_store.h"
#include "game/garage/tuneup_manager.h"
#include "game/menus/achievement_manager.h"
#include "game/menus/avatar.h"
#include "game/menus/career_manager.h"
#include "game/menus/daily_task_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/rank_manager.h"
#include "game/shell/display_helpers.h"
#include "game/shell/message_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"
#include "platform/storage/protected_storage.h"

namespace game {
namespace {

using AccountForms::Form;

constexpr int kAvatarSize = 200;
constexpr int kAlwaysShownAtEnd = 4;  ///< The submit button, the note and the two rows of form links.
constexpr std::string_view kWarningShownColor = "#F05D5D";
constexpr std::string_view kChosenFormColor = "#18DCFF";
constexpr std::string_view kOtherFormColor = "#343D5A";  ///< A button's own edge.

// These names are keys into inputProfileDict and must match the scene: Typed gives empty text for
// a name it does not find.
constexpr std::string_view kUsernameInput = "login_username_input";
constexpr std::string_view kEmailInput = "login_email_input";
constexpr std::string_view kTokenInput = "login_token_input";
constexpr std::string_view kPasswordInput = "login_password_input";
constexpr std::string_view kRepeatPasswordInput = "login_repeat_password_input";

// The button is the link that opens the form and is lit while the form is shown; the title is a
// text key. Forms with fewer than four rows leave the rest empty.
struct FormLook {
    std::string_view button;
    std::string_view title;
    std::array<std::string_view, 4> rows;  ///< Children of "SignInContainer"; empty names are no row.
};

/// By `Form`.
constexpr std::array<FormLook, AccountForms::kFormCount> kForms{{
    {"login_signin_button", "login_signin_title", {"Email", "Password"}},
    {"login_register_button", "login_register_title", {"Username", "Email", "Password", "RepeatPassword"}},
    {"login_forget_button", "login_forget_title", {"Email"}},
    {"login_new_button", "login_new_title", {"Email", "Token", "Password", "RepeatPassword"}},
}};

void PlaySound(SFXIndex sound) {
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySFXSound(sound);
}

// Returns nothing, so that a method or routine can report and leave in one statement. Succeed
// works the same way.
void Fail(std::string_view key) {
    Toast(key);
    PlaySound(SFXIndex::Failure);
}

void Succeed(std::string_view key) {
    Toast(key);
    PlaySound(SFXIndex::Success);
}

/// What a sign-in hands back: the name and the four balances.
struct Profile {
    std::string name;
    int bestScore = 0, gold = 0, diamond = 0, trophy = 0;
};

// All or nothing: a record with fewer than five fields, or with a balance that is no number, gives
// no profile, so a half-read one cannot reach the player's data. Fields after the fifth are
// ignored.
std::optional<Profile> ParseProfile(std::string_view body) {
    const auto fields = AccountServerProtocol::ParseRecord(body);
    if (!fields || fields->size() < 5) return std::nullopt;
    Profile profile{.name = (*fields)[0]};
    // Pairs each field's position with its target, so the fields 900, 50, 3 and 2 after the name
    // become best score 900, gold 50, diamond 3 and trophy 2.
    for (auto [field, value] : {std::pair{1, &profile.bestScore}, std::pair{2, &profile.gold},
                                std::pair{3, &profile.diamond}, std::pair{4, &profile.trophy}}) {
        const auto number = AccountServerProtocol::ParseNumber((*fields)[std::size_t(field)]);
        if (!number) return std::nullopt;
        *value = *number;
    }
    return profile;
}

}  // namespace

void ProfileManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    // OnCreate uses this link without a check, so the scene has to supply it.
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
}

void ProfileManager::OnCreate() {
    profilePanelObj = &RequireChild(*mainMenuUIObj, "ProfilePanel");
    profileWarningObj = &RequireChild(*profilePanelObj, "WarningPanel");
    signInContainer = &RequireChild(*profilePanelObj, "SignInContainer");
    signOutContainer = &RequireChild(*profilePanelObj, "SignOutContainer");
    // The three lookups are made before the panel is hidden below, so they do not depend on how
    // hidden objects are searched.
    textProfileDict = Helper::FindTComponentsInChildren<engine::Label>(*profilePanelObj);
    buttonProfileDict = Helper::FindTComponentsInChildren<engine::Button>(*profilePanelObj);
    inputProfileDict = Helper::FindTComponentsInChildren<engine::InputField>(*profilePanelObj);
    profilePanelObj->SetActive(false);
    profileWarningObj->SetActive(false);
}

void ProfileManager::OnFirstFrame() {
    auto* data = DataManager::Instance();
    // DataManager lasts for the whole run, so the player may already be signed in when this panel
    // is created again; then no second sign-in is sent. The stored email is the sign that an
    // account is remembered.
    if (data && !data->IsUserLogin() && Service<platform::Preferences>().HasKey(kEmailPreference))
        StartRoutine(SubmitLoginData(true), "SubmitLoginData");
    InitializeUISettings();
    UpdateUISettings();
}

void ProfileManager::InitializeUISettings() {
    const auto bind = [this](std::string_view button, std::function<void()> action) {
        buttonProfileDict[button].onClick.Connect(*this, std::move(action));
    };
    bind("back_garage_button", [this] { ShowHideProfilePanel(false); });
    bind("login_signin_button", [this] { ChangeProfileForm(int(Form::SIGN_IN)); });
    bind("login_register_button", [this] { ChangeProfileForm(int(Form::REGISTER)); });
    bind("login_forget_button", [this] { ChangeProfileForm(int(Form::FORGOTTEN_PASSWORD)); });
    bind("login_new_button", [this] { ChangeProfileForm(int(Form::NEW_PASSWORD)); });
    // Holds until ChangeProfileForm first runs, which replaces it with a handler for the form it
    // shows.
    bind("login_submit_button", [this] { SubmitProfileForm(shownForm); });
    bind("logout_avatar_button", [this] { SetPlayerPhoto(); });
    // Signs out at once, with no question asked here; the warning button below just toggles the
    // warning.
    bind("logout_signout_button", [this] { StartRoutine(SignOutPlayer(), "SignOutPlayer"); });
    bind("logout_signout_warning_button", [this] { ShowHideWarning(); });
    // The cloud manager is looked up at each click, not kept, so these three buttons do nothing
    // where there is none.
    bind("logout_signin_cloud_button", [] {
        if (auto* cloud = GPGCloudManager::Instance()) cloud->LoginGoogleAccount();
    });
    bind("logout_signout_cloud_save_button", [] {
        if (auto* cloud = GPGCloudManager::Instance()) cloud->SaveToCloud();
    });
    bind("logout_signout_cloud_load_button", [] {
        if (auto* cloud = GPGCloudManager::Instance()) cloud->LoadFromCloud();
    });
}

void ProfileManager::UpdateUISettings() {
    // A label's scene name is also its text key. This overwrites the value labels as well, the
    // player's name and balances among them, so PlayerProfileData has to run after it.
    for (const auto& [name, label] : textProfileDict) label->text = Text(name);
}

void ProfileManager::ShowHideProfilePanel(bool isShow) {
    if (isShow) {
        // Must come before the branch below, which writes the form's title or the player's values
        // over the general texts.
        UpdateUISettings();
        auto* data = DataManager::Instance();
        if (data && data->IsUserLogin()) {
            PlayerProfileData();
        } else {
            ChangeProfileForm(int(Form::SIGN_IN));
        }
        // The panels that could stand in the way are closed one by one; a manager that does not
        // exist in this scene is passed over.
        if (auto* garage = GarageManager::Instance()) garage->ShowHideGaragePanel(false);
        if (auto* tuneup = TuneupManager::Instance(); tuneup && tuneup->IsOpen())
            tuneup->ShowHideTuneupPanel(false);
        if (auto* career = CareerManager::Instance()) career->ShowHideCareerPanel(false);
        if (auto* rank = RankManager::Instance()) rank->ShowHideRankPanel(false);
        if (auto* tasks = DailyTaskManager::Instance()) tasks->ShowHideDailyTaskPanel(false);
        if (auto* achievements = AchievementManager::Instance())
            achievements->ShowHideAchievementPanel(false);
        if (auto* multiplayer = MultiplayerManager::Instance()) multiplayer->ShowHideMultiplayerPanel(false);
    } else {
        if (auto* hub = MainMenuManager::Instance()) hub->ShowHideMainMenuPanel(true, true);
        // Closing the panel changes no account by itself, so the player's chosen car stays, unless this
        // progress does not own it.
        if (auto* garage = GarageManager::Instance(); garage && !garage->OwnsSelectedCar()) ShowDefaultCar();
    }
    profilePanelObj->SetActive(isShow);
    PlaySound(SFXIndex::Click);
}

void ProfileManager::ChangeProfileForm(int index) {
    // Collected into a list because the loop below goes by position and needs the total.
    const std::vector<SceneObject*> children = [this] {
        std::vector<SceneObject*> all;
        for (SceneObject& child : signInContainer->Children()) all.push_back(&child);
        return all;
    }();
    // Hides the form rows and leaves the first child and the last four alone: of ten children,
    // those at 1 to 5 go. Adding to i, rather than subtracting from the unsigned size, keeps the
    // test right with fewer than four children.
    for (std::size_t i = 1; i + kAlwaysShownAtEnd < children.size(); ++i) children[i]->SetActive(false);
    signInContainer->SetActive(true);
    signOutContainer->SetActive(false);

    engine::Button& submit = buttonProfileDict["login_submit_button"];
    // Without this each change of form would add one more handler, and a single click would submit
    // every form visited so far.
    submit.onClick.Clear();
    submit.onClick.Connect(*this, [this, index] { SubmitProfileForm(index); });
    shownForm = index;

    // An index outside the forms leaves the rows hidden; SubmitProfileForm ignores such an index
    // too.
    if (index >= 0 && index < AccountForms::kFormCount) {
        const FormLook& form = kForms[std::size_t(index)];
        textProfileDict["login_profile_value"].text = Text(form.title);
        for (std::string_view row : form.rows) {
            if (!row.empty()) RequireChild(*signInContainer, row).SetActive(true);
        }
        // The link of the form shown is lit.
        for (const FormLook& other : kForms) {
            // Both references point into kForms, so comparing addresses tells whether this is the
            // form shown. A button without an image is skipped.
            if (auto* image = buttonProfileDict[other.button].Object().Get<engine::Image>())
                image->border = Helper::ToColor(&other == &form ? kChosenFormColor : kOtherFormColor);
        }
    }
    PlaySound(SFXIndex::Click);
}

// Uses find, since the method is const and an unknown name must not add an entry.
std::string ProfileManager::Typed(std::string_view input) const {
    const auto found = inputProfileDict.find(input);
    return found == inputProfileDict.end() ? "" : found->second->Text();
}

AccountForms::Fields ProfileManager::TypedFields() const {
    // The token is not among the checked fields; SubmitNewPasswordData sends it as typed and the
    // server judges it.
    return {.username = Typed(kUsernameInput),
            .email = Typed(kEmailInput),
            .password = Typed(kPasswordInput),
            .repeatPassword = Typed(kRepeatPasswordInput)};
}

void ProfileManager::SubmitProfileForm(int index) {
    // The range has to be checked before the number is turned into a Form.
    if (index < 0 || index >= AccountForms::kFormCount) return;
    if (!Helper::CheckConnection()) return Fail("message_connection_failed");
    const Form form = Form(index);
    // The fault found is itself a text key, so it can go straight to the toast. Nothing is sent
    // until the form has none.
    if (const auto fault = AccountForms::FirstFault(form, TypedFields())) return Fail(*fault);
    switch (form) {
        case Form::SIGN_IN: StartRoutine(SubmitLoginData(false), "SubmitLoginData"); break;
        case Form::REGISTER: StartRoutine(SubmitRegisterData(), "SubmitRegisterData"); break;
        case Form::FORGOTTEN_PASSWORD:
            StartRoutine(SubmitForgetPasswordData(), "SubmitForgetPasswordData");
            break;
        case Form::NEW_PASSWORD: StartRoutine(SubmitNewPasswordData(), "SubmitNewPasswordData"); break;
    }
}

// Signs in with the stored pair at the start, or with the typed one from the form. The account is
// copied before the wait, so typing while the server answers does not change what is stored
// afterwards.
Routine ProfileManager::SubmitLoginData(bool isAutomatic) {
    if (!Helper::CheckConnection()) {
        Toast("message_connection_failed");
        co_return;
    }
    // A player who has reset the password since the last sign-in types the new one, so a form never sends
    // the stored pair, which would lock them out.
    const StoredAccount account =
        isAutomatic ? StoredAccount::Current() : StoredAccount{Typed(kEmailInput), Typed(kPasswordInput)};
    platform::Form form;
    form.emplace_back("email", account.email);
    form.emplace_back("password", account.password);
    const platform::HttpReply reply =
        co_await AccountServerProtocol::Send(Helper::URL_LOGIN, std::move(form));
    // The player may have signed in through the form while this start's sign-in was on its way; then its
    // answer, whatever it is, is about an account that is no longer the one to go by.
    auto* signedIn = DataManager::Instance();
    // The second test also covers a player who has signed in and out again during the wait: nobody
    // is signed in then, but the stored email no longer matches.
    if (isAutomatic &&
        ((signedIn && signedIn->IsUserLogin()) || StoredAccount::Current().email != account.email))
        co_return;
    if (!reply) {
        Fail("message_connection_failed");
        co_return;
    }
    const std::optional<Profile> profile = ParseProfile(*reply);
    auto* data = DataManager::Instance();
    // An answer that is no complete profile counts as a refused sign-in, and nothing has been
    // changed up to here.
    if (!profile || !data) {
        Fail("message_signin_failed");
        co_return;
    }

    // Another account than the one remembered here: as if that one had signed out first, its cars and tracks
    // stay behind rather than become the new account's.
    const std::string remembered = StoredAccount::Current().email;
    // With no account remembered, the player was a guest, and the cars and tracks gathered so far
    // are kept for the account signed in to.
    if (!isAutomatic && !remembered.empty() && remembered != account.email) {
        // Has to come before the setters below, or the reset would wipe the name and balances just
        // received.
        data->ResetGameData();
        Helper::DeleteSkinImage(Helper::kAvatarSaveName);
    }
    // Set before PlayerProfileData, which reads it to draw the avatar.
    data->SetConnectionState(ConnectionState::ONLINE);
    data->SetPlayerName(profile->name);
    data->SetPlayerBestScore(profile->bestScore);
    data->SetPlayerGold(profile->gold);
    data->SetPlayerDiamond(profile->diamond);
    data->SetPlayerTrophy(profile->trophy);
    // The pair is stored after the server has accepted it, so a mistyped password is not
    // remembered. The automatic sign-in used the stored pair and has nothing new to write.
    if (!isAutomatic) {
        Service<platform::Preferences>().SetString(kEmailPreference, account.email);
        Service<platform::ProtectedStorage>().Write(kPasswordSecret, account.password);
    }
    // The start's own sign-in brings back the progress that the garage already shows, and the car chosen in
    // it.
    if (!isAutomatic) ShowDefaultCar();
    PlayerProfileData();
    Succeed("message_signin_success");
}

// Creates the account without signing in: the connection state and the stored pair stay as they
// are, and the player goes on through the sign-in form.
Routine ProfileManager::SubmitRegisterData() {
    const AccountForms::Fields typed = TypedFields();
    platform::Form form;
    form.emplace_back("username", typed.username);
    form.emplace_back("password", typed.password);
    form.emplace_back("email", typed.email);
    const platform::HttpReply reply =
        co_await AccountServerProtocol::Send(Helper::URL_REGISTER, std::move(form));
    if (!reply) co_return Fail("message_connection_failed");
    // The codes belong to this request alone. Success is 2 here, but 0 for a forgotten password
    // and 1 for a new one, so the checks cannot be shared as they stand.
    if (*reply == "0") co_return Fail("message_register_user_exist");
    if (*reply == "1") co_return Fail("message_register_email_exist");
    if (*reply == "2") co_return Succeed("message_register_success");
    if (*reply == "3") co_return Fail("message_register_failed");
}

Routine ProfileManager::SubmitForgetPasswordData() {
    platform::Form form;
    form.emplace_back("email", Typed(kEmailInput));
    const platform::HttpReply reply =
        co_await AccountServerProtocol::Send(Helper::URL_FORGET_PASSWORD, std::move(form));
    if (!reply) co_return Fail("message_connection_failed");
    if (*reply == "0") co_return Succeed("message_forget_password_success");
    if (*reply == "1") co_return Fail("message_forget_password_failed");
}

// The stored password is not updated here; the new one is remembered after the next sign-in
// through the form.
Routine ProfileManager::SubmitNewPasswordData() {
    platform::Form form;
    form.emplace_back("email", Typed(kEmailInput));
    form.emplace_back("token", Typed(kTokenInput));
    form.emplace_back("password", Typed(kPasswordInput));
    const platform::HttpReply reply =
        co_await AccountServerProtocol::Send(Helper::URL_RESET_PASSWORD, std::move(form));
    if (!reply) co_return Fail("message_connection_failed");
    if (*reply == "0") co_return Fail("message_new_password_token");
    if (*reply == "1") co_return Succeed("message_new_password_success");
    if (*reply == "2") co_return Fail("message_new_password_failed");
}

Routine ProfileManager::SignOutPlayer() {
    auto* data = DataManager::Instance();
    if (!data || !data->IsUserLogin()) co_return Fail("message_signout_failed");

    data->SetConnectionState(ConnectionState::OFFLINE);
    // The progress is reset before ShowDefaultCar below, so that the garage chooses from what a
    // guest owns and not from the account's cars.
    data->ResetGameData();
    if (auto* cloud = GPGCloudManager::Instance()) cloud->LogoutGoogleAccount();
    // OnFirstFrame looks for this key, so leaving it would start a sign-in at the next launch.
    Service<platform::Preferences>().DeleteKey(kEmailPreference);
    Service<platform::ProtectedStorage>().Delete(kPasswordSecret);
    // The photo was this player's; whoever signs in next on this device starts without it.
    Helper::DeleteSkinImage(Helper::kAvatarSaveName);
    // ShowHideWarning toggles, so calling it with the warning hidden would open it.
    if (profileWarningObj->IsActiveSelf()) ShowHideWarning();
    if (auto* hub = MainMenuManager::Instance()) hub->UpdateUISettings();
    ShowDefaultCar();
    // Comes last because closing the panel checks whether the selected car is owned, and by now
    // the default car has been asked for.
    ShowHideProfilePanel(false);
    Toast("message_signout_success");
}

void ProfileManager::ShowDefaultCar() {
    if (auto* garage = GarageManager::Instance()) garage->ChangeGarageDefaultCar();
}

// Fills the signed-in view from DataManager. It can be called again at any time to refresh it, as
// SetPlayerPhoto does after an import.
void ProfileManager::PlayerProfileData() {
    signInContainer->SetActive(false);
    signOutContainer->SetActive(true);
    const auto* cloud = GPGCloudManager::Instance();
    // A missing cloud manager counts as not connected, so the connect button is shown.
    SetActivePlayGames(!cloud || !cloud->IsUserLoginGoogleAccount());

    auto* data = DataManager::Instance();
    if (!data) return;
    // The name is the player's own text: drawn as written, never read as markup.
    textProfileDict["logout_username_value"].text = "Hi, " + engine::EscapeMarkup(data->GetPlayerName());
    textProfileDict["logout_bestscore_value"].text = data->GetPlayerBestScore();
    // The balances arrive as markup and are set as they are; escaping them like the name would
    // show the tags as text.
    textProfileDict["logout_gold_value"].text = data->GetPlayerGold();
    textProfileDict["logout_diamond_value"].text = data->GetPlayerDiamond();
    textProfileDict["logout_trophy_value"].text = data->GetPlayerTrophy();

    ShowAvatar(buttonProfileDict["logout_avatar_button"].Object(), data->IsUserLogin());
    if (auto* hub = MainMenuManager::Instance()) hub->UpdateUISettings();
}

// True shows the connect button, false the save and load buttons; the two sides are never shown
// together.
void ProfileManager::SetActivePlayGames(bool isActive) {
    buttonProfileDict["logout_signin_cloud_button"].Object().SetActive(isActive);
    SceneObject& save = buttonProfileDict["logout_signout_cloud_save_button"].Object();
    save.SetActive(!isActive);
    buttonProfileDict["logout_signout_cloud_load_button"].Object().SetActive(!isActive);
    // Their row takes no room while the connect button stands in its place.
    if (SceneObject* row = save.Parent()) row->SetActive(!isActive);
}

void ProfileManager::SetPlayerPhoto() {
    StartRoutine(
        Helper::ImportSkinImage(Helper::kAvatarSaveName, kAvatarSize, kAvatarSize, [this](bool isDone) {
            // A failed or abandoned import leaves the view as it was, with no message from here.
            if (!isDone) return;
            PlayerProfileData();
            Succeed("message_import_success_skin");
        }));
}

void ProfileManager::ShowHideWarning() {
    // Asks for the panel's own state, which stays meaningful while the profile panel around it is
    // closed.
    const bool isShown = !profileWarningObj->IsActiveSelf();
    profileWarningObj->SetActive(isShown);
    SceneObject& button = buttonProfileDict["logout_signout_warning_button"].Object();
    // Takes the first child and stops, which also copes with a button that has no children. Only
    // that child's image is tinted, and it turns white again when the warning closes.
    for (SceneObject& first : button.Children()) {
        if (auto* image = first.Get<engine::Image>())
            image->color = isShown ? Helper::ToColor(kWarningShownColor) : engine::kWhite;
        break;
    }
    PlaySound(SFXIndex::Click);
}

}  // namespace game
