/*
 * Holds one override day in a function-local static that both clock functions read on each call; a
 * nested guard puts back the day its outer guard had set.
 */
#include "maintenance/RelogioManutencao.h"

namespace RelogioManutencao {
namespace {
QDate& diaFixo() {
    static QDate dia;
    return dia;
}
}  // namespace

QDate Hoje() { return diaFixo().isValid() ? diaFixo() : QDate::currentDate(); }

QDateTime Agora() {
    const QDateTime agora = QDateTime::currentDateTime();
    return diaFixo().isValid() ? QDateTime(diaFixo(), agora.time()) : agora;
}

TDiaFixo::TDiaFixo(const QDate& dia) : m_anterior(diaFixo()) { diaFixo() = dia; }
TDiaFixo::~TDiaFixo() { diaFixo() = m_anterior; }
}  // namespace RelogioManutencao
