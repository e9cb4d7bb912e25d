/*
 * Stores the current farm in vdAplicacao and derives negative codes from its number.
 */
#include "core/herd/GranjaAtual.h"

#include "core/app/vdAplicacao.h"

void DefineEmpresaAtual(const QString& codigo, const QString& nome) {
    vdAplicacao.SetEmpresa(codigo);
    vdAplicacao.SetNomeEmpresa(nome);
}

// Farm 3 gives 5 - 18 = -13.
QString RetornaLoteTransferenciaConsolidado() { return QString::number(5 - 6 * vdAplicacao.GetEmpresa().toInt()); }

QString RetornaItemAcessoGranja() { return QString::number(-2000 - vdAplicacao.GetEmpresa().toInt()); }
