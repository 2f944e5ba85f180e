/*
 * Turns a sprite's pixel rectangle into texture UVs and picks the label text to show, loading the
 * texture or string table on demand.
 */
#include "Engine/Framework/PaperSprite.h"

#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/Texture2D.h"
#include "Engine/Text/StringTable.h"

FSlateAtlasData UPaperSprite::GetSlateAtlasData() const
{
	FSlateAtlasData Data;
	if (SourceTexture.IsEmpty())
	{
		return Data;
	}
	UTexture2D* Texture = Cast<UTexture2D>(StaticLoadObject(UTexture2D::StaticClass(), SourceTexture));
	if (!Texture || Texture->GetSizeX() <= 0 || Texture->GetSizeY() <= 0)
	{
		return Data;
	}
	const FVector2D Size(Texture->GetSurfaceWidth(), Texture->GetSurfaceHeight());
	Data.AtlasTexture = Texture;
	// Pixels over texture size: with X 128 on a surface 512 wide, StartUV.X is 0.25.
	Data.StartUV = FVector2D(SourceUV.X / Size.X, SourceUV.Y / Size.Y);
	Data.SizeUV = FVector2D(SourceDimension.X / Size.X, SourceDimension.Y / Size.Y);
	return Data;
}

FString UPaperSprite::GetShownLabel() const
{
	if (LabelTable.IsEmpty() || LabelKey.IsEmpty())
	{
		return Label;
	}
	const FName TableId(LabelTable);
	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	const FStringTableConstPtr Table = Registry.FindOrLoadStringTable(TableId);
	// The entry is checked first so that a missing table or key shows Label instead.
	return Table && Table->HasEntry(LabelKey) ? Registry.ResolveDisplayString(TableId, LabelKey, EStringTableLoadingPolicy::FindOrLoad) : Label;
}
