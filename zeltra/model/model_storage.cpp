/*
 * Checks a model's dimensions against the fixed capacities, converts them to and from the user's
 * entered values, and sizes and zeroes a model for them. Creation runs the check first, so the
 * sizes it computes are positive and bounded, and it replaces the model's contents only once every
 * allocation has succeeded.
 */
#include "zeltra/model/model_storage.h"

#include <new>

namespace zeltra {

// Only the node count must be at least 1; the others may be 0. Links are limited by their sum: 300
// polynomial links fit alone, but not with one piecewise link added.
bool dimensions_fit_storage(const ModelDimensions& d) {
    return d.node_count >= 1 && d.node_count <= NODE_CAPACITY && d.polynomial_link_count >= 0 &&
           d.piecewise_link_count >= 0 && d.link_count() <= LINK_CAPACITY && d.stiffness_degree >= 0 &&
           d.stiffness_degree <= DEGREE_CAPACITY && d.damping_degree >= 0 && d.damping_degree <= DEGREE_CAPACITY &&
           d.standard_load_count >= 0 && d.standard_load_count <= STANDARD_LOAD_CAPACITY &&
           d.table_load_count >= 0 && d.table_load_count <= LOAD_TABLE_CAPACITY && d.max_table_length >= 0 &&
           d.max_table_length <= TABLE_INDEX_CAPACITY;
}

BaseConstants base_constants_of(const ModelDimensions& d) {
    // Positional, in BaseConstants order: the piecewise count comes fifth, after the degrees. All
    // fields share one type, so a swapped pair would still compile.
    return {d.node_count,           d.polynomial_link_count, d.stiffness_degree, d.damping_degree,
            d.piecewise_link_count, d.standard_load_count,   d.table_load_count, d.max_table_length};
}

ModelDimensions with_base_constants(ModelDimensions d, const BaseConstants& b) {
    d.node_count = b.node_count;
    d.polynomial_link_count = b.polynomial_link_count;
    d.stiffness_degree = b.stiffness_degree;
    d.damping_degree = b.damping_degree;
    d.piecewise_link_count = b.piecewise_link_count;
    d.standard_load_count = b.standard_load_count;
    d.table_load_count = b.table_load_count;
    d.max_table_length = b.max_table_length;
    return d;
}

template <typename Real>
bool create_model_storage(ModelStorage<Real>& model, const ModelDimensions& d) {
    if (!dimensions_fit_storage(d)) return false;
    const auto links = static_cast<size_t>(d.link_count() + 1);
    const auto tables = static_cast<size_t>(d.table_load_count + 1);
    // Built aside so that a failed allocation leaves the model as it was; the moves below do not
    // allocate.
    std::vector<Real> mass, stiffness, damping, standard_loads, table_step, table_values;
    try {
        mass.assign(static_cast<size_t>(d.node_count + 1), Real(0));
        // Slot 0 is counted in, and piecewise links get a row too: 3 links of degree 2 take 4 * 3
        // = 12 values.
        stiffness.assign(links * static_cast<size_t>(d.stiffness_degree + 1), Real(0));
        damping.assign(links * static_cast<size_t>(d.damping_degree + 1), Real(0));
        standard_loads.assign(static_cast<size_t>(d.standard_load_count + 1) * STANDARD_LOAD_SIZE, Real(0));
        table_step.assign(tables, Real(0));
        table_values.assign(tables * static_cast<size_t>(d.max_table_length + 1), Real(0));
    } catch (const std::bad_alloc&) {
        return false;
    }
    model.dimensions = d;
    model.nodes.fill(NodeRecord{});
    model.mass = std::move(mass);
    model.coordinates.fill(0.0f);
    model.picture_scale = 0;
    // A cleared link has kind 0, which is_piecewise accepts, so polynomial links need their
    // negative kind set afterwards.
    model.links.fill(Link{});
    model.stiffness = std::move(stiffness);
    model.damping = std::move(damping);
    model.standard_loads = std::move(standard_loads);
    model.table_last_index.fill(0);
    model.table_step = std::move(table_step);
    model.table_values = std::move(table_values);
    model.characteristics.fill(PiecewiseCharacteristic{});
    return true;
}

// The template body is visible only here, so another model type needs its own line to link.
template bool create_model_storage(EditorModel&, const ModelDimensions&);
template bool create_model_storage(ProgramModel&, const ModelDimensions&);

EditorModel editor_model;
ProgramModel program_model;

}  // namespace zeltra
