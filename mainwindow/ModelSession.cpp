/*
 * Creates and destroys the session's kernel where Kernel is a complete type.
 */
#include "mainwindow/ModelSession.h"

#include "kernel/Kernel.h"

namespace zolt {

ModelSession::ModelSession() : m_kernel(std::make_unique<Kernel>()) {}

ModelSession::~ModelSession() = default;

} // namespace zolt
