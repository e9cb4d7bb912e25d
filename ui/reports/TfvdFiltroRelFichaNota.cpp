/*
 * Lets one note be chosen and sends its items to the report pipeline. ExecutaRelatorio checks the
 * choice, has CarregaNota fill qyNota and passes that data on; ImprimeNota first selects a given
 * code in seNota and then starts the same work through Imprime. The outcome travels back in
 * m_impressa, because ExecutaRelatorio returns nothing.
 */
#include "ui/reports/TfvdFiltroRelFichaNota.h"

#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kLargura = 470;
const QString kTitulo = QStringLiteral("Atalho para a Composição da Nota");
}  // namespace

TfvdFiltroRelFichaNota::TfvdFiltroRelFichaNota(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fvdFiltroRelFichaNota"));
    setWindowTitle(kTitulo);
    stOperacaoTela->setText(Traduz(kTitulo));
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    seNota = CriaControle<TvdSearch>(painel, "seNota", 200);
    stNota = CriaRotulo(painel, "stNota", QStringLiteral("&Número da nota"), seNota, 16, 48, 120, 140);
    stNota->SetvdRequiredField(true);
    ConfiguraPesquisa(seNota, QStringLiteral("Notas"), QStringLiteral("cdNota"),
                      {QStringLiteral("nuNota;Número da Nota;120"), QStringLiteral("dtNota;Data;80"), QStringLiteral("vlTotalNotaF;Valor (R$);80"),
                       QStringLiteral("nmEntidade;Comprador/Fornecedor;220"), QStringLiteral("Tipo;Tipo;150")},
                      {QStringLiteral("nuNota")}, {QStringLiteral("nuNota")}, {QStringLiteral("nuNota")}, QStringLiteral("evdNota"));
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QString(), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    seNota->SetvdConnection(&Base().Conexao());
    // every note-items window shows its preview the same way
    MostraPreview = MostraPreviewItensNota();
    resize(kLargura, 140);
    if (QWidget* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(kLargura, 30);
    btVisualizar->move(kLargura - 290, 100);
    btImprimir->move(kLargura - 195, 100);
    btCancelar->move(kLargura - 100, 100);
}

QString TfvdFiltroRelFichaNota::NotaEscolhida() const { return CodigoEscolhido(seNota, "cdNota"); }

void TfvdFiltroRelFichaNota::CarregaNota() {
    TvdQuery q(&Base().Conexao());
    // the plain builder keeps no note detail: the query stays closed
    vdCustomSQL.GeraDetalhamentoNotas(q, QString(), NotaEscolhida(), -1, -1);
    // A closed query becomes an empty in-memory set, so the caller meets zero rows instead of a
    // null pointer and gives its usual warning.
    qyNota = q.Active() ? std::shared_ptr<const IConjuntoDados>(ConjuntoDaConsulta(q)) : std::make_shared<TConjuntoDadosMemoria>();
}

void TfvdFiltroRelFichaNota::ExecutaRelatorio() {
    // Cleared before the base runs, so an exception or an early return below leaves it false.
    m_impressa = false;
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    if (NotaEscolhida().isEmpty()) {
        ::MensagemErro(QStringLiteral("O campo \"%p\" deve ser selecionado."), {QStringLiteral("Nota")});
        if (seNota->isVisible()) seNota->setFocus(Qt::OtherFocusReason);
        // The user has already seen the message, so the exception only has to stop the printing.
        throw EAbortSilencioso();
    }
    {
        // The inner block ends the wait cursor before the warning below can appear.
        TCursorEspera espera;
        CarregaNota();
    }
    if (!qyNota || qyNota->NumLinhas() == 0) {
        MensagemAtencao(QStringLiteral("Não há itens registrados para essa nota."));
        return;
    }
    TCursorEspera espera;
    // The lambda holds its own shared pointer, so a later CarregaNota that replaces qyNota does
    // not take the data from this report.
    const auto itens = qyNota;
    Base().ImprimePipeline(kModeloItensNota, itens, [itens](TRelatorio& r) {
        r.DefineDados(QStringLiteral("plNota"), itens);
        // the summary band is not printed on this report
        r.RegistraEventoBanda(QStringLiteral("eventoBandaSumario"), [](TBandaImpressa& b) { b.visivel = false; });
    });
    m_impressa = true;
}

bool TfvdFiltroRelFichaNota::ImprimeNota(const QString& cdNota) {
    m_impressa = false;
    // A failed search stops here, before ExecutaRelatorio could show its message about an empty
    // field.
    if (seNota->PesquisaCodigo(cdNota.trimmed()) != 0 || NotaEscolhida().isEmpty()) return false;
    Imprime(true);
    // Still false for a note without items, since ExecutaRelatorio returns before setting it.
    return m_impressa;
}
