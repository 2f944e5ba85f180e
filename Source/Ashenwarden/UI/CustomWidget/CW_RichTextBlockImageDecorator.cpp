#include "Ashenwarden/UI/CustomWidget/CW_RichTextBlockImageDecorator.h"

#include <cstdio>

#include "Ashenwarden/Table/TableAssetLoader.h"

TSharedPtr<ITextDecorator> UCW_RichTextBlockImageDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FRichInlineImage>(InOwner, this);
}

void UCW_RichTextBlockImageDecorator::Console_Show(const TArray<FString>& Args)
{
	static TWeakObjectPtr<UDataTable> SampleSet;
	for (const FDataTableAsset* Asset : FTableAssetLoader::LoadDataTablesInPath(TEXT("/Game/Tavik/UMG/RichText")))
	{
		if (Asset && Asset->AssetName == FName(TEXT("DT_RichTextImages")) && Asset->Table.Get())
		{
			SampleSet = Asset->Table.Get();
		}
	}
	if (!SampleSet.Get())
	{
		std::printf("rich text: the sample image set /Game/Tavik/UMG/RichText/DT_RichTextImages is missing\n");
		return;
	}
	// The designer's subclass: its image set is a default of the class.
	static UClass* Designer = UClass::CreateBlueprintClass(FName(TEXT("BP_RichTextImages_C")), StaticClass(),
		TEXT("/Game/Tavik/UMG/RichText/BP_RichTextImages.BP_RichTextImages_C"), [](UObject* Object) {
			if (UCW_RichTextBlockImageDecorator* Decorator = Cast<UCW_RichTextBlockImageDecorator>(Object))
			{
				Decorator->ImageSet = SampleSet.Get();
			}
		});
	const FString Markup = Args.Num() > 0 ? FString::Join(Args, TEXT(" ")) : FString(TEXT("Costs <img id=\"Gold\"/> 500 and <img id=\"Dia\"/> 3 <img id=\"Ruby\"/>"));
	URichTextBlock* Block = NewObject<URichTextBlock>(GetTransientPackage());
	Block->SetDecorators({Designer});
	Block->SetText(FText::FromString(Markup));
	std::printf("rich text: %s\n", *Markup);
	for (const FRichTextRun& Run : Block->GetRuns())
	{
		std::printf("rich text:   %s \"%s\"%s\n", Run.Parse.Name.IsEmpty() ? "text" : *Run.Parse.Name, *Run.Shown,
			Run.Parse.Name.IsEmpty() ? "" : (Run.bDecorated ? " (decorated)" : " (no decorator)"));
	}
	std::printf("rich text: shows \"%s\"\n", *Block->GetShownText());
	Block->MarkAsGarbage();
}
