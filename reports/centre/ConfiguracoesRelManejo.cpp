#include "reports/centre/ConfiguracoesRelManejo.h"

#include "core/text/Traduz.h"
#include "reports/pickers/TfmrRelSelecionaCamposDesemp.h"
#include "reports/pickers/TfmrRelSelecionaRacas.h"
#include "ui/forms/TfvdConfigIntervalos.h"

bool ConfiguraFaixasCiclo(QWidget* dono, TvdConnection& conexao) {
    TfvdConfigIntervalos d(conexao, dono);
    d.Configura(QStringLiteral("CCO"), Traduz(QStringLiteral("Ciclo")), 0, {});
    return d.exec() == QDialog::Accepted;
}

bool ConfiguraIndicesDesempenho(QWidget* dono, const QString& fase) { return TfmrRelSelecionaCamposDesemp::Configura(dono, fase); }

bool SelecionaRacasComparacao(QWidget* dono, QStringList& codigos, QStringList& nomes) {
    return TfmrRelSelecionaRacas::Seleciona(dono, codigos, nomes);
}
