#pragma once

// In-place access to the members of stages for the library's own code that must read them
// without the getters' copies (the C interface) or replace them whole without running a
// rule twice (a stage read from a stream). Stage and DrawingStage declare these as friends.

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace VEXLOUtils::detail {

/// Every stored value of a stage, built aside and then swapped into a stage whole.
struct StageValues
{
    std::string label;
    std::int32_t stageID = 0;
    std::int32_t stageType = 0;
    std::vector<double> tippingVector;
    std::vector<boost::shared_ptr<VEXLOData::CostProperty>> costProperties;
    std::vector<std::string> allowedOperationTypes;
    std::string typeString;
    std::string description;
    double toolLength = 0.0;
    double toolHeight = 0.0;
    double toolWidth = 0.0;
};

template <>
struct MemberAccess<Stage>
{
    static const std::string& label(const Stage& stage) { return stage.m_label; }
    static const std::string& typeString(const Stage& stage) { return stage.m_typeString; }
    static const std::string& description(const Stage& stage) { return stage.m_description; }
    static const std::vector<double>& tippingVector(const Stage& stage) { return stage.m_tippingVector; }
    static const std::vector<std::string>& allowedOperationTypes(const Stage& stage)
    {
        return stage.m_allowedOperationTypes;
    }
    static const std::vector<boost::shared_ptr<VEXLOData::CostProperty>>& costProperties(const Stage& stage)
    {
        return stage.m_costProperties;
    }
    static const double& toolLength(const Stage& stage) { return stage.m_toolLength; }
    static const double& toolHeight(const Stage& stage) { return stage.m_toolHeight; }
    static const double& toolWidth(const Stage& stage) { return stage.m_toolWidth; }
    // setTippingVector takes its list by value, a copy in addition to the host's array; an
    // assign of plain values either fits the capacity or builds the new array first.
    static void assignTippingVector(Stage& stage, const double* first, const double* last)
    {
        stage.m_tippingVector.assign(first, last);
    }
    // SetAllowedOperationTypes assigns text by text, which can fail half way.
    static void swapAllowedOperationTypes(Stage& stage, std::vector<std::string>& types) noexcept
    {
        stage.m_allowedOperationTypes.swap(types);
    }

    /// Swaps every stored value of `values` into the stage, the label as it is (it was
    /// normalised when it first reached a stage), and the cost properties in place of the
    /// stage's own. Nothing here can fail. With `announce`, the change signal of each value
    /// that changed is emitted once the stage holds all of them, as copyTo() does.
    static void replace(Stage& stage, StageValues& values, bool announce) noexcept
    {
        // costPropertyCount is the one property of the list.
        const bool costsChanged = stage.m_costProperties.size() != values.costProperties.size();
        const struct
        {
            bool changed;
            void (Stage::*signal)();
        } changes[] = {
            {swapIfChanged(stage.m_label, values.label), &Stage::labelChanged},
            {swapIfChanged(stage.m_stageID, values.stageID), &Stage::stageIDChanged},
            {swapIfChanged(stage.m_stageType, values.stageType), &Stage::stageTypeChanged},
            {swapIfChanged(stage.m_tippingVector, values.tippingVector), &Stage::tippingVectorChanged},
            {swapIfChanged(stage.m_allowedOperationTypes, values.allowedOperationTypes),
             &Stage::allowedOperationTypesChanged},
            {swapIfChanged(stage.m_typeString, values.typeString), &Stage::typeStringChanged},
            {swapIfChanged(stage.m_description, values.description), &Stage::descriptionChanged},
            {swapIfChanged(stage.m_toolLength, values.toolLength), &Stage::toolLengthChanged},
            {swapIfChanged(stage.m_toolHeight, values.toolHeight), &Stage::toolHeightChanged},
            {swapIfChanged(stage.m_toolWidth, values.toolWidth), &Stage::toolWidthChanged},
            {costsChanged, &Stage::costPropertyCountChanged},
        };
        stage.m_costProperties.swap(values.costProperties);
        if (!announce)
            return;
        for (const auto& change : changes) {
            if (change.changed)
                stage.announce(change.signal);
        }
    }

private:
    // Doubles and lists of doubles change when their bits do, as the setters have it.
    template <typename Field>
    static bool swapIfChanged(Field& field, Field& value) noexcept
    {
        if (field == value)
            return false;
        using std::swap;
        swap(field, value);
        return true;
    }
    static bool swapIfChanged(double& field, double& value) noexcept
    {
        if (std::memcmp(&field, &value, sizeof field) == 0)
            return false;
        std::swap(field, value);
        return true;
    }
    static bool swapIfChanged(std::vector<double>& field, std::vector<double>& value) noexcept
    {
        if (field.size() == value.size()
            && (field.empty() || std::memcmp(field.data(), value.data(), field.size() * sizeof(double)) == 0))
            return false;
        field.swap(value);
        return true;
    }
};

template <>
struct MemberAccess<DrawingStage>
{
    static const boost::shared_ptr<VEXLOData::CostDriverEnum>& drawingType(const DrawingStage& stage)
    {
        return stage.m_drawingType;
    }
};

} // namespace VEXLOUtils::detail
