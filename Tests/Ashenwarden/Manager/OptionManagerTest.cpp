// The option manager on the booted game: defaults, save and load, applying to the engine, push
// topics and the local notification schedules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/CloudMessaging.h"
#include "Engine/Platform/LocalNotification.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/SaveGame/SaveGameSystem.h"
#include "Engine/Text/Internationalization.h"

namespace
{
	// Each test boots its own game. The sound files are written before the boot because the option
	// manager loads them at start, and the process-wide engine and messaging state is reset first
	// so that one test's settings do not reach the next.
	class OptionManagerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The culture change test switches to ko and asserts that the switch succeeds; this
			// table is the only ko content the fixture writes.
			Harness.WriteFile("Content/Localization/ko/StringTables/LongStrings.csv", "Key,SourceString\n");
			for (const char* Channel : {"BGM", "SFX", "UI"})
			{
				const std::string Name(Channel);
				Harness.WriteFile("Content/Tavik/SoundClass/SC_" + Name + ".json", R"({"Type": "SoundClass", "Volume": 0.5})");
				// The raw string is split to insert the channel name. For BGM the mix refers to
				// /Game/Tavik/SoundClass/SC_BGM.SC_BGM, the usual package.object path, so the
				// class and its mix must be written with matching names.
				Harness.WriteFile("Content/Tavik/SoundClass/SM_" + Name + ".json",
					R"({"Type": "SoundMix", "SoundClassEffects": [{"SoundClass": "/Game/Tavik/SoundClass/SC_)" + Name +
						R"(.SC_)" + Name + R"(", "VolumeAdjuster": 0.8}]})");
			}
			FEngineSettings::Reset();
			FFirebaseMessagingLibrary::ResetForTests();
			ASSERT_TRUE(Harness.BootGame());
			Options = UOptionManager::_Instance.Get();
			SDK = USDKManager::_Instance.Get();
			// A fatal failure in SetUp keeps the test body from running, so the tests can use both
			// pointers without checking them again.
			ASSERT_NE(Options, nullptr);
			ASSERT_NE(SDK, nullptr);
		}
		void TearDown() override
		{
			// Engine settings and the current culture outlive the harness. Without this a test
			// that ends in ko would start the next one in ko.
			FEngineSettings::Reset();
			FInternationalization::Get().ResetForTests();
		}

		FHeadlessLocalNotificationService& Notifications() const { return FLocalNotificationModule::GetHeadlessService(); }
		void InBattle() { Harness.GetQVGameInstance()->SetCurSceneType(ESceneType::Battle); }
		// Returns the manager's live array, not a copy. Tests can empty it to make the manager
		// forget its ids while the notifications stay scheduled, and must copy it to compare
		// before and after.
		TArray<int32>& BenefitIds() { return Options->LocalNotificationScheduleData_.Benefit_LocalNotification_IDs; }

		FQVGameTestHarness Harness;
		UOptionManager* Options = nullptr;
		USDKManager* SDK = nullptr;
	};
}

TEST_F(OptionManagerTest, DefaultsOnAFreshDevice)
{
	const FGameOptions& O = Options->OptionData_;
	EXPECT_EQ(O.FPS, 60);
	// This is a step, not a percentage: step 2 comes out as 80 percent of the screen in
	// ApplyingReachesTheEngine.
	EXPECT_EQ(O.Resolution, 2);
	EXPECT_EQ(O.Quality, 1);
	EXPECT_FLOAT_EQ(O.BGM_Volume, 0.7f);
	EXPECT_FLOAT_EQ(O.SFX_Volume, 0.7f);
	EXPECT_FLOAT_EQ(O.UI_Volume, 0.7f);
	EXPECT_TRUE(O.IsDamageFontPrint && O.IsBattlePowerChangeNotify && O.IsEnableRemoteNotification
		&& O.IsEnableBenefitNotification && O.IsEnableOfflineRewardNotification && O.IsAutoPowerSavingMode);
	const FContentsOptions& C = Options->ContentsOptionData_;
	// One sum covers five 0 or 1 flags; a single flag that is off would give 4.
	EXPECT_EQ(C.AutoOccupation + C.AutoSubjugation + C.AutoPvp + C.AutoAdvancement + C.AutoAwaken, 5);
	EXPECT_EQ(C.NoticeLockDateTime.GetTicks(), 0);
	// An offline reward that has not been scheduled has id -1, so 0 is not the empty value.
	EXPECT_EQ(Options->LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID, -1);
	// Nothing is written until the first save.
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(USaveOptionData::GetSlotName(), 0));
}

TEST_F(OptionManagerTest, VolumesActOnTheSoundClassesOfTheContent)
{
	// Loaded at start, each from its own asset.
	EXPECT_EQ(Options->GetNumSoundAssets(), 6);
	for (const USoundClass* Class : {Options->SC_BGM.Get(), Options->SC_SFX.Get(), Options->SC_UI.Get()})
	{
		// Stops the test before a null class is read on the next line.
		ASSERT_NE(Class, nullptr);
		EXPECT_FLOAT_EQ(Class->Properties.Volume, 0.5f);
	}
	for (const USoundMix* Mix : {Options->SM_BGM.Get(), Options->SM_SFX.Get(), Options->SM_UI.Get()})
	{
		ASSERT_NE(Mix, nullptr);
		ASSERT_EQ(Mix->SoundClassEffects.Num(), 1);
	}
	// All three classes have the same volume, so only the names show that no channel was given
	// another channel's asset.
	EXPECT_EQ(Options->SC_SFX->GetName(), FString("SC_SFX"));
	// The mix keeps just the object name: the path ending in SC_UI.SC_UI is reduced to SC_UI.
	EXPECT_EQ(Options->SM_UI->SoundClassEffects[0].SoundClass, FString("SC_UI"));
	// Before a mix is pushed a class plays at its own volume.
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Options->SC_BGM.Get()), 0.5f);
	// The 0.8 from the file is known but not yet in effect. If the mix were already active, the
	// class would play at 0.5 * 0.8 = 0.4 instead of 0.5.
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolumeAdjuster(Options->SM_BGM.Get(), Options->SC_BGM.Get()), 0.8f);

	// Setting a volume overrides the mix's adjuster and activates the mix. The adjuster goes from
	// 0.8 to 0.3, and the class plays at 0.5 * 0.3 = 0.15. The SFX class keeps 0.5 because its own
	// mix is untouched.
	Options->SetBGM_Volume(0.3f);
	EXPECT_TRUE(FSoundMixes::IsSoundMixActive(Options->SM_BGM.Get()));
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolumeAdjuster(Options->SM_BGM.Get(), Options->SC_BGM.Get()), 0.3f);
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Options->SC_BGM.Get()), 0.15f);
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Options->SC_SFX.Get()), 0.5f);
	// Stored nowhere: the options keep their value.
	EXPECT_FLOAT_EQ(Options->OptionData_.BGM_Volume, 0.7f);

	// Zero is a real volume, not "unset": it silences this channel and leaves BGM at 0.15.
	Options->SetSFX_Volume(0.0f);
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Options->SC_SFX.Get()), 0.0f);
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Options->SC_BGM.Get()), 0.15f);
	// Applying pushes the stored 0.7 to every channel and so overrides the live 0.3 and 0.0 set
	// above. Each class ends at 0.5 * 0.7 = 0.35.
	Options->ApplyOptions();
	for (const USoundClass* Class : {Options->SC_BGM.Get(), Options->SC_SFX.Get(), Options->SC_UI.Get()})
	{
		EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Class), 0.5f * 0.7f) << *Class->GetName();
	}
}

TEST_F(OptionManagerTest, BenefitRemindersForTheNextSevenDays)
{
	// Reminders fall at 00:00, 03:00 and 09:00 UTC on seven calendar days, today included, which
	// makes 21. At 05:00 today's first two have passed, so 19 remain, from 1 March 09:00 to 7
	// March 09:00.
	FPlatformClock::Get().SetUtcNow(FDateTime(2025, 3, 1, 5, 0, 0));
	Options->Push_LocalNotification_Register();
	const TArray<FLocalNotificationRecord> Scheduled = Notifications().GetScheduled();
	ASSERT_EQ(Scheduled.Num(), 19);
	EXPECT_EQ(BenefitIds().Num(), 19);
	EXPECT_EQ(Scheduled[0].FireDateTime, FDateTime(2025, 3, 1, 9, 0, 0));
	EXPECT_EQ(Scheduled[1].FireDateTime, FDateTime(2025, 3, 2, 0, 0, 0));
	EXPECT_EQ(Scheduled[2].FireDateTime, FDateTime(2025, 3, 2, 3, 0, 0));
	EXPECT_EQ(Scheduled.Last().FireDateTime, FDateTime(2025, 3, 7, 9, 0, 0));
	for (const FLocalNotificationRecord& R : Scheduled)
	{
		// The times are UTC, unlike the mirrored push messages, which are scheduled in local time.
		EXPECT_FALSE(R.bLocalTime);
		EXPECT_TRUE(R.ActivationEvent.IsEmpty());
	}
	// Scheduled already: a second call adds nothing.
	Options->Push_LocalNotification_Register();
	EXPECT_EQ(Notifications().GetScheduled().Num(), 19);

	struct FCase
	{
		FDateTime Now;
		int32 Count;
	};
	// Edges of the 21 slots. At 00:00:00 the slot of that very second no longer counts, leaving
	// 20; at 02:59:59 the 03:00 slot still counts, also 20. At 09:00:00 all three of today are
	// gone, leaving 18. The last case also has 18 and runs across the end of February.
	const FCase Cases[] = {
		{FDateTime(2025, 3, 1, 0, 0, 0), 20},
		{FDateTime(2025, 3, 1, 2, 59, 59), 20},
		{FDateTime(2025, 3, 1, 9, 0, 0), 18},
		{FDateTime(2025, 2, 28, 23, 59, 0), 18},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(UOptionManager::GetBenefitFireTimes(C.Now).Num(), C.Count) << *C.Now.ToString();
	}

	// Clearing cancels every id; failed schedules store nothing.
	Options->Push_LocalNotification_ClearSchedule();
	// The stored ids must go together with the notifications, because a list that still holds ids
	// makes the next register call add nothing.
	EXPECT_TRUE(BenefitIds().IsEmpty());
	EXPECT_TRUE(Notifications().GetScheduled().IsEmpty());
	// Two of the 19 requests are refused, so 17 ids are stored; a failed request leaves no
	// placeholder id behind.
	Notifications().FailNextSchedules(2);
	Options->Push_LocalNotification_Register();
	EXPECT_EQ(BenefitIds().Num(), 17);
}

TEST_F(OptionManagerTest, SwitchesTakeEffectWhenSaved)
{
	FPlatformClock::Get().SetUtcNow(FDateTime(2025, 3, 1, 5, 0, 0));
	ASSERT_TRUE(Options->SaveOptionData());
	// No register call was made here: the save itself schedules the reminders.
	EXPECT_EQ(BenefitIds().Num(), 19);
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(USaveOptionData::GetSlotName(), 0));

	// Benefit switch off: everything cancelled, topic left, nothing new.
	Options->GetGameOption().IsEnableBenefitNotification = false;
	ASSERT_TRUE(Options->SaveOptionData());
	EXPECT_TRUE(BenefitIds().IsEmpty());
	EXPECT_TRUE(Notifications().GetScheduled().IsEmpty());
	EXPECT_FALSE(SDK->IsSubscribed(UOptionManager::BenefitTopic));
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Push.Unsubscribe")), 1);

	// Back on: subscribed and scheduled anew.
	Options->GetGameOption().IsEnableBenefitNotification = true;
	ASSERT_TRUE(Options->SaveOptionData());
	// The cached pointer is still the published manager, so the topic checks below read the right
	// object.
	EXPECT_EQ(USDKManager::_Instance.Get(), SDK);
	EXPECT_EQ(SDK->GetSubscribedTopics().Num(), 1);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Push.Subscribe")), 1);
	EXPECT_TRUE(SDK->IsSubscribed(UOptionManager::BenefitTopic));
	EXPECT_EQ(BenefitIds().Num(), 19);

	// Master switch off: the token is disabled, what is scheduled stays, nothing new is added.
	Options->GetGameOption().IsEnableRemoteNotification = false;
	ASSERT_TRUE(Options->SaveOptionData());
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Push.TokenDisable")), 1);
	// Switching the master switch off does not cancel anything: the 19 from the previous save
	// remain.
	EXPECT_EQ(Notifications().GetScheduled().Num(), 19);
	// Forgets the ids without cancelling. Otherwise the register call would add nothing simply
	// because ids are stored, and the count of 19 would not show that the switch blocks it.
	BenefitIds().Empty();
	Options->Push_LocalNotification_Register();
	Options->Push_LocalNotification_OfflineReward_RegisterSchedule();
	EXPECT_EQ(Notifications().GetScheduled().Num(), 19);
}

TEST_F(OptionManagerTest, TurningTheRemoteSwitchOnInBattleSavesOnce)
{
	// The scene is set before the first save so that both saves below run as they would in battle.
	InBattle();
	FPlatformClock::Get().SetUtcNow(FDateTime(2025, 3, 1, 5, 0, 0));
	Options->GetGameOption().IsEnableRemoteNotification = false;
	ASSERT_TRUE(Options->SaveOptionData());
	// The save above has already been logged, so the check below is relative to this count.
	const int32 WritesBefore = FEngineEventLog::Get().Count(TEXT("Options.Save"));

	// On again: the token, the culture topic and the reminders, from one save that ends.
	Options->GetGameOption().IsEnableRemoteNotification = true;
	ASSERT_TRUE(Options->SaveOptionData());
	// Exactly one more entry. Turning the switch on enables the token, subscribes the topic and
	// schedules the reminders, and none of these steps may start a save of its own, or the saves
	// would nest.
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Options.Save")), WritesBefore + 1);
	EXPECT_TRUE(SDK->IsPushTokenEnabled());
	EXPECT_TRUE(SDK->IsSubscribed(TEXT("en")));
	EXPECT_EQ(BenefitIds().Num(), 19);
	EXPECT_EQ(Notifications().GetScheduled().Num(), 19);
	// The comparison copy has caught up with the new value, so a later save does not take the
	// switch for newly changed.
	EXPECT_TRUE(Options->OptionData_Old_.IsEnableRemoteNotification);
}

TEST_F(OptionManagerTest, ACultureChangeMovesTheTopicAndReschedules)
{
	InBattle();
	FPlatformClock::Get().SetUtcNow(FDateTime(2025, 3, 1, 5, 0, 0));
	ASSERT_TRUE(Options->SaveOptionData());
	// Has to be a copy: BenefitIds returns a reference, and the culture change refills that same
	// array.
	const TArray<int32> OldIds = BenefitIds();
	// There is no save after this line. The culture change alone moves the topic and replaces the
	// reminders.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
	EXPECT_TRUE(SDK->IsSubscribed(TEXT("ko")));
	EXPECT_FALSE(SDK->IsSubscribed(TEXT("en")));
	EXPECT_EQ(BenefitIds().Num(), 19);
	EXPECT_NE(BenefitIds(), OldIds);
	// All the old ids are cancelled, in their stored order, and nothing else is.
	EXPECT_EQ(Notifications().GetCancelledIds(), OldIds);
}

TEST_F(OptionManagerTest, SaveAndLoadSurviveBadFiles)
{
	// Every value written here differs from its default (60, 0.7 and 1), so a load that only
	// restored defaults would be noticed.
	Options->GetGameOption().FPS = 30;
	Options->GetGameOption().SFX_Volume = 0.25f;
	Options->GetContentsOption().AutoPvp = 0;
	Options->GetContentsOption().Summon_AutoFlag_Map.Add(ESummonItemKind::Weapon, true);
	ASSERT_TRUE(Options->SaveOptionData());
	// Changed in memory only, after the save, so the values checked below can only come from the
	// file.
	Options->GetGameOption().FPS = 10;
	Options->GetContentsOption() = FContentsOptions();
	ASSERT_TRUE(Options->LoadOptionData());
	EXPECT_EQ(Options->OptionData_.FPS, 30);
	EXPECT_FLOAT_EQ(Options->OptionData_.SFX_Volume, 0.25f);
	// Loading also resets the comparison copy; otherwise the loaded 30 would look like an unsaved
	// change.
	EXPECT_EQ(Options->OptionData_Old_.FPS, 30);
	EXPECT_EQ(Options->ContentsOptionData_.AutoPvp, 0);
	// FindRef gives false for a missing key, so this fails both when the entry is lost and when
	// its flag is.
	EXPECT_TRUE(Options->ContentsOptionData_.Summon_AutoFlag_Map.FindRef(ESummonItemKind::Weapon));

	// A corrupt file is kept aside and the defaults are used.
	const FString File = FSaveGameSystem::GetSlotFilename(USaveOptionData::GetSlotName());
	{
		// The text breaks off inside the FPS value, so it cannot be parsed. The enclosing block
		// closes the stream, which flushes it to disk before the load.
		std::ofstream Out(File.GetStd(), std::ios::binary | std::ios::trunc);
		Out << "{\"format\": 1, \"class\": \"SaveOptionData\", \"fields\": {\"OptionData_\": {\"FPS\": ";
	}
	Options->SaveOptionData_ = nullptr;
	// A corrupt file still counts as a successful load: the result is true, with the default 60
	// and not the 30 saved before.
	EXPECT_TRUE(Options->LoadOptionData());
	EXPECT_EQ(Options->OptionData_.FPS, 60);
	EXPECT_TRUE(std::filesystem::exists(File.GetStd() + ".corrupt"));

	// Another kind of save in the slot leaves the current options; the next save replaces it.
	Options->GetGameOption().FPS = 45;
	// A well-formed save, but of the base class. Unlike a corrupt file it makes the load return
	// false, and the 45 in memory is kept instead of the defaults.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(NewObject<USaveGame>(), USaveOptionData::GetSlotName(), 0));
	EXPECT_FALSE(Options->LoadOptionData());
	EXPECT_EQ(Options->OptionData_.FPS, 45);
	ASSERT_TRUE(Options->SaveOptionData());
	EXPECT_TRUE(Options->LoadOptionData());
	EXPECT_EQ(Options->OptionData_.FPS, 45);
}

TEST_F(OptionManagerTest, ApplyingReachesTheEngine)
{
	// Fresh objects with no file behind them and no effects listed in the mix: the override must
	// come from the class and the volume option alone.
	USoundClass* SFXClass = NewObject<USoundClass>(Options, FName(TEXT("SC_SFX")));
	USoundMix* SFXMix = NewObject<USoundMix>(Options, FName(TEXT("SM_SFX")));
	Options->SC_SFX = SFXClass;
	Options->SM_SFX = SFXMix;
	// The BGM mix is still loaded, so a missing class is enough for the channel to be skipped.
	Options->SC_BGM = nullptr;
	Options->ApplyOptions();
	EXPECT_FLOAT_EQ(FEngineSettings::GetMaxFPS(), 60.0f);
	EXPECT_FLOAT_EQ(FEngineSettings::GetScreenPercentage(), 80.0f);
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetAppliedScalabilityLevel(), 1);
	// Overrides are looked up by the name of the sound class, which is why the new object is
	// called SC_SFX.
	const FSoundMixOverride* Override = FSoundMixes::FindOverride(TEXT("SC_SFX"));
	ASSERT_NE(Override, nullptr);
	EXPECT_FLOAT_EQ(Override->Volume, 0.7f);
	EXPECT_FLOAT_EQ(Override->Pitch, 1.0f);
	EXPECT_FLOAT_EQ(Override->FadeInTime, 1.0f);
	// Channels without their assets do nothing.
	EXPECT_EQ(FSoundMixes::FindOverride(TEXT("SC_BGM")), nullptr);

	struct FCase
	{
		int32 Step;
		float Percent;
	};
	// Steps 0, 1 and 2 give 50, 60 and 80 percent. A step outside that range, such as 7 or -1,
	// also gives 80.
	const FCase Cases[] = {{0, 50.0f}, {1, 60.0f}, {2, 80.0f}, {7, 80.0f}, {-1, 80.0f}};
	for (const FCase& C : Cases)
	{
		Options->SetResolution(C.Step);
		// The step is stored as given, even out of range; only the percentage sent to the engine
		// falls back.
		EXPECT_EQ(Options->OptionData_.Resolution, C.Step);
		EXPECT_FLOAT_EQ(FEngineSettings::GetScreenPercentage(), C.Percent) << C.Step;
	}
	// The cap goes to the engine; reading it back gives the engine's fixed frame rate instead.
	FEngineSettings::FixedFrameRate = 24.5f;
	Options->SetMaxFPS(30);
	EXPECT_EQ(Options->OptionData_.FPS, 30);
	EXPECT_FLOAT_EQ(FEngineSettings::GetMaxFPS(), 30.0f);
	// The fixed rate of 24.5 is cut down to the whole number 24; the cap of 30 just set plays no
	// part in the answer.
	EXPECT_EQ(Options->GetMaxFPS(), 24);
	Options->SetQuality(3);
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetAppliedScalabilityLevel(), 3);

	// Setting twice before a save: the baseline is the first value.
	FGameOptions First = Options->OptionData_;
	First.FPS = 20;
	FGameOptions Second = First;
	Second.FPS = 25;
	Options->SetGameOption(First);
	// The second call takes the options it replaces as the comparison copy: 20 moves to
	// OptionData_Old_ and 25 becomes current.
	Options->SetGameOption(Second);
	EXPECT_EQ(Options->OptionData_Old_.FPS, 20);
	EXPECT_EQ(Options->OptionData_.FPS, 25);

	Options->ScreenSaverEnable(false);
	EXPECT_FALSE(FPlatformScreensaver::IsScreensaverEnabled());
	Harness.AdvanceSeconds(1.1);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Screensaver")), 2);
}
