#pragma once

#include "Ui/forms/Published.h"
#include "Worms/WormLook.h"
#include "Worms/core/Breeding.h"

// The published properties that a worm and a worm panel share, BackColor to DrawLines in their
// order, with the defaults of TWormLook and TBreedingParams. T has a getter and a setter of
// each, named like the property: `.Apply(PublishWormColoursAndBreeding<TWorm>)`.
template <class T>
void PublishWormColoursAndBreeding(TPublished<T>& aPublished) {
    const TWormLook look;
    const TBreedingParams breeding;
    aPublished.Colour("BackColor", &T::BackColor, &T::SetBackColor, look.BackColor)
        .Colour("BorderColorNormal", &T::BorderColorNormal, &T::SetBorderColorNormal, look.BorderColorNormal)
        .Colour("BorderColorAudible", &T::BorderColorAudible, &T::SetBorderColorAudible, look.BorderColorAudible)
        .Colour("BorderColorFrozen", &T::BorderColorFrozen, &T::SetBorderColorFrozen, look.BorderColorFrozen)
        .Colour("BorderColorBoth", &T::BorderColorBoth, &T::SetBorderColorBoth, look.BorderColorBoth)
        .Colour("PenColor", &T::PenColor, &T::SetPenColor, look.PenColor)
        .Boolean("Transparent", &T::Transparent, &T::SetTransparent, look.Transparent)
        .Integer("CrossOverProbability", &T::CrossOverProbability, &T::SetCrossOverProbability,
                 breeding.CrossOverProbability)
        .Within(0, 100)
        .Integer("MutationProbability", &T::MutationProbability, &T::SetMutationProbability, breeding.MutationProbability)
        .Within(0, 100)
        .Integer("MutationRange", &T::MutationRange, &T::SetMutationRange, breeding.MutationRange)
        .Integer("MorphPercentage", &T::MorphPercentage, &T::SetMorphPercentage, breeding.MorphPercentage)
        .Within(0, 100)
        .Boolean("DrawLines", &T::DrawLines, &T::SetDrawLines, look.DrawLines);
}
