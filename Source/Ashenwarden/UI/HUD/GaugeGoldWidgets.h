// The HUD's gold gauge: filled level after level, each level needing its own damage, with a
// lettered level text, a popping damage number and its fading copy, and the time left. It sets
// itself up with a built-in ladder of levels and, while visible, feeds itself a doubling test
// damage every 5 seconds, so that it runs on its own (the main screen keeps it collapsed).
#pragma once

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconBoss;

class UWS_GaugeGold : public UUserWidget
{
	AW_CLASS(UWS_GaugeGold, UUserWidget)

public:
	static constexpr int32 TestLevelCount = 15;
	static constexpr float TestPeriod = 5.f;

	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_proHP;
	TObjectPtr<UTextBlock> txt_proTime;
	TObjectPtr<UTextBlock> txt_proDamage;
	TObjectPtr<UTextBlock> txt_proDamageB;
	TObjectPtr<UImage> img_proBackHP;
	TObjectPtr<UImage> img_proDamage;
	TObjectPtr<UImage> img_proFrontHP;
	TObjectPtr<UImage> img_proFrontTime;
	TObjectPtr<UWS_IconBoss> ws_IconBoss;

	// The HP of each level, in order; past the end the last one repeats.
	TArray<QVUnitInt> GaugeNextLevel;

	int32 LevelIndex_ = 0;
	QVUnitInt CurLevelHp_ = QVUnitInt::FromInt64(1);
	QVUnitInt FillFrom_;
	QVUnitInt FillTo_;
	QVUnitInt PendingDamage_;
	float FillRatio_ = 0.f;
	float FillTargetRatio_ = 0.f;
	float FillSpeed_ = 0.f;
	float FrontTextScale_ = 0.f;
	float FrontTextOpacity_ = 0.f;
	float FrontTextTime_ = 3.f;
	float BackTextScale_ = 0.f;
	float BackTextOpacity_ = 0.f;
	float BackTextTime_ = 3.f;
	float TestTime_ = 0.f;
	// The next self-test damage (doubles each time; TestSetting starts it at 10).
	QVUnitInt TestDamage = QVUnitInt::FromInt64(10);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void ButtonIcon_Clicked();
	void SetDamageHP(QVUnitInt Damage);
	// The levels; restarts at the first.
	void SetMaxHP(const TArray<QVUnitInt>& LevelHPs);

	void TestSetting();
	QVUnitInt GetNextHP();
	void SetTextLevel(int32 Level);
	void SetDamageTxt_Front(const QVUnitInt& Damage);
	void SetDamageTxt_Back();
	void RunDamageHP_Bar(float DeltaTime);
	void RunDamageTxt_Front(float DeltaTime);
	void CheckInfoView();

	// The colour of a level index: grey outside the five.
	static FLinearColor LevelColor(int32 Index);

private:
	AwHUD::FShownSeconds ShownTimeLeft;
};
