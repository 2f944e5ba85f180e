/*
 * Copies a level entry's contrast and exposure bias into Settings and sets the matching override
 * flag, but only for a field with exactly four or one numbers; otherwise value and flag stay as
 * they were.
 */
#include "Engine/Framework/PostProcessVolume.h"

void APostProcessVolume::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	if (const TArray<double>* Values = Properties.FindNumbers(TEXT("ColorContrast")); Values && Values->Num() == 4)
	{
		Settings.ColorContrast = FVector4((*Values)[0], (*Values)[1], (*Values)[2], (*Values)[3]);
		Settings.bOverride_ColorContrast = true;
	}
	if (const TArray<double>* Values = Properties.FindNumbers(TEXT("AutoExposureBias")); Values && Values->Num() == 1)
	{
		Settings.AutoExposureBias = float((*Values)[0]);
		Settings.bOverride_AutoExposureBias = true;
	}
}
