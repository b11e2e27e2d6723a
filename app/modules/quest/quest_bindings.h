#pragma once

#include "router.h"

// "/quest-map": registers QuestMapController, built at its first lookup.
class QuestMapBinding : public zf::Binding
{
public:
    void dependencies() override;
};

// "/quest-learning": registers QuestLearningController, built at its first lookup.
class QuestLearningBinding : public zf::Binding
{
public:
    void dependencies() override;
};
