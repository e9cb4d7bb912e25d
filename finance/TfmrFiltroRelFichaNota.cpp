#include "finance/TfmrFiltroRelFichaNota.h"

#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kLargura = 470;
}

TfmrFiltroRelFichaNota::TfmrFiltroRelFichaNota(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelFichaNota"));
    setWindowTitle(QStringLiteral("Atalho para a Composição da Nota"));
    stOperacaoTela->setText(windowTitle());
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    seNota = CriaControle<TvdSearch>(painel, "seNota", 200);
    auto* st = CriaRotulo(painel, "stNota", QStringLiteral("&Número da nota"), seNota, 16, 48, 120, 140);
    st->SetvdRequiredField(true);
    ConfiguraPesquisaNota(seNota, QString());
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QString(), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    seNota->SetvdConnection(&Base().Conexao());
    resize(kLargura, 140);
    if (QWidget* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(kLargura, 30);
    btVisualizar->move(kLargura - 290, 100);
    btImprimir->move(kLargura - 195, 100);
    btCancelar->move(kLargura - 100, 100);
}

bool TfmrFiltroRelFichaNota::CarregaNota() {
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (nota.isEmpty()) {
        ::MensagemErro(QStringLiteral("O campo \"%p\" deve ser selecionado."), {QStringLiteral("Nota")});
        return false;
    }
    // the note's detail, its summary band hidden
    return VisualizaItensNota(Base().Conexao(), mrSQLFirebird, nota.toInt(), this);
}

void TfmrFiltroRelFichaNota::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    CarregaNota();
}

bool TfmrFiltroRelFichaNota::ImprimeNota(const QString& cdNota) {
    if (seNota->PesquisaCodigo(cdNota.trimmed()) != 0) return false;
    return CarregaNota();
}
