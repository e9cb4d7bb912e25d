/*
 * Adds a lot to the ration consumption form. The constructor makes room for a lot row above the
 * base's rows, and PreparaTela fills the lookup or, in phases 7 and 9, picks the farm's fixed lot
 * and takes the row away again. On saving, the chosen lot goes to the base through CodigoLote, and
 * the base writes the record.
 */
#include "events/lots/TfmrLancRacaoLote.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/TfmrLancVacina.h"
#include "events/lots/ValidaMovimentacao.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/OrdemTabulacao.h"
#include "ui/herd/PresetsPesquisa.h"

namespace {
constexpr int kLinha = 27;
}

TfmrLancRacaoLote::TfmrLancRacaoLote(QWidget* parent) : TfmrLancRacaoBase(parent) {
    setObjectName(QStringLiteral("fmrLancRacaoLote"));
    // the lot goes above the base's rows, which move one row down
    for (QWidget* w : vdPanel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->y() >= m_topo) w->move(w->x(), w->y() + kLinha);
    // Created after the loop above, so the lot field is not pushed down with the other rows.
    seLote = CriaControle<TvdSearch>(vdPanel1, "seLote", 230);
    seLote->setToolTip(Traduz(QStringLiteral("Informe o lote")));
    stLote = new TvdStaticText(QStringLiteral("&Lote"), vdPanel1);
    stLote->setObjectName(QStringLiteral("stLote"));
    stLote->setGeometry(20, m_topo, 125, 21);
    stLote->SetFocusControl(seLote);
    stLote->SetvdRequiredField(true);
    seLote->move(150, m_topo);
    // made after the base's rows, read before them
    OrdemTabulacao({seLote, daLancamento, seRacao, qtRacao});
    // AlternaFormula sizes the form from this value, so the extra row has to be counted here as
    // well as in the current height.
    m_alturaCheia += kLinha;
    resize(width(), height() + kLinha);
    PrimeiroControle = seLote;
}

// An insertion offers the lots in the situations the phase accepts; the other modes list the
// record's own lot and lock the field.
void TfmrLancRacaoLote::MontaPesquisaLote() {
    seLote->SetvdConnection(Ciclo.Conexao());
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    const QString fase = QString::number(cdFase);
    if (Operacao() == QLatin1Char('I')) {
        const bool hospital = ContextoGranja.flHospital == QLatin1String("V") || cdFase == 9;
        mrSQLFirebird.RetornaSaldoLote(seLote->Config.vdSQL, {}, {}, fase, TfmrLancVacina::SituacoesLote(cdFase), fase, hospital, 3);
    } else {
        mrSQLFirebird.RetornaSaldoLote(seLote->Config.vdSQL, {}, LoteDoRegistro(), fase, {}, {}, true, 3);
        seLote->setEnabled(false);
    }
}

void TfmrLancRacaoLote::PreparaTela() {
    GaranteCriacao();
    // Done before the base prepares itself, because PreencheCampos looks the lot up through this
    // search and needs its connection and SQL.
    MontaPesquisaLote();
    TfmrLancRacaoBase::PreparaTela();
    if (cdFase == 7 || cdFase == 9) {
        if (Operacao() == QLatin1Char('I')) {
            const qint64 empresa = vdAplicacao.GetEmpresa().toLongLong();
            const qint64 fixo = cdFase == 7 ? LoteDesclassificadosDaGranja(empresa) : LoteHospitalDaGranja(empresa);
            mrSQLFirebird.RetornaSaldoLote(seLote->Config.vdSQL, {}, QString::number(fixo), QString::number(cdFase), {}, {}, true, 3);
            // The field is hidden below but still holds the lot, which GravaDados reads from it.
            seLote->PesquisaCodigo(QString::number(fixo));
        }
        stLote->hide();
        seLote->hide();
        // The screen may be prepared more than once; without the flag the rows would climb another
        // 27 pixels each time.
        if (!m_encolhido) {
            m_encolhido = true;
            // Undoes the constructor's shift: the date row goes from m_topo + 27 back to m_topo,
            // while the hidden lot row stays.
            for (QWidget* w : vdPanel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->y() > stLote->y() + 5) w->move(w->x(), w->y() - kLinha);
            m_alturaCheia -= kLinha;
            resize(width(), height() - kLinha);
        }
    }
}

void TfmrLancRacaoLote::PreencheCampos() {
    TfmrLancRacaoBase::PreencheCampos();
    const QString lote = LoteDoRegistro();
    // "-1" means the record has no lot, so the field is left as it is.
    if (lote != QLatin1String("-1")) seLote->PesquisaCodigo(lote);
}

void TfmrLancRacaoLote::ValidaCamposObrigatorios() {
    TfmrLancRacaoBase::ValidaCamposObrigatorios();
    ValidaMovimentacaoProdutoFase(seRacao, QString::number(cdFase), seLote, &qyGeral(), daLancamento, vdAplicacao.GetEmpresa());
}

void TfmrLancRacaoLote::GravaDados() {
    // Set before the base's GravaDados, which copies it into the record; the base's PreparaTela
    // empties it.
    CodigoLote = CodigoEscolhido(seLote, "cdLote");
    TfmrLancRacaoBase::GravaDados();
}
