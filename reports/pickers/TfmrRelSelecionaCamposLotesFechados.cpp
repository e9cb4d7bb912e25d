#include "reports/pickers/TfmrRelSelecionaCamposLotesFechados.h"

#include "core/text/Traduz.h"

#include <QLabel>

TfmrRelSelecionaCamposLotesFechados::TfmrRelSelecionaCamposLotesFechados(QWidget* parent, TvdConnection* conexao)
    : TfvdFormSelecionaCamposFase(parent, conexao) {
    setObjectName(QStringLiteral("fmrRelSelecionaCamposLotesFechados"));
    setWindowTitle(Traduz(QStringLiteral("Índices disponíveis")));
    pnEntradaTitulo->setText(Traduz(QStringLiteral("Índices disponíveis")));
    pnSelecionadas->setText(Traduz(QStringLiteral("Índices selecionados")));
    lbAviso->setText(Traduz(QStringLiteral("Selecione no máximo 17 índices")));
}

void TfmrRelSelecionaCamposLotesFechados::ConfiguraTabelas() {
    SetTabelaOrigem(QStringLiteral("emrCamposRelDesempLote"));
    SetTabelaSelecao(QStringLiteral("emrConfigRelDesempLote"));
    SetCampoDescricao(QStringLiteral("descricao"));
    SetCampoCodigo(QStringLiteral("cdCampo"));
    SetCampoCodigoSelecao(QStringLiteral("cdCampo"));
    SetCampoDescricaoSelecao(QStringLiteral("descricao"));
    SetLimiteSelecao(0);
}

SelecaoCamposFase::TCatalogo TfmrRelSelecionaCamposLotesFechados::Catalogo() {
    return SelecaoCamposFase::LotesFechados(Fase, SelecaoCamposFase::TipificacaoGranja(qyAux));
}
