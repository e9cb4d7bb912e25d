/*
 * Adds three behaviours to the entry form it extends: refreshing counters on close, cancelling on
 * the mouse press, and limiting a room form to certain phases. Event forms set the counter flags
 * after FormCreate has cleared them, and FormClose reads them once. ConfiguraCadastroSala and
 * LoteDoRegistro are helpers that the derived forms call when they need them.
 */
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContadoresPainel.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

TfmrFormConfirmarCancelarCadFase::TfmrFormConfirmarCancelarCadFase(QWidget* parent) : TfmrFormConfirmarCancelarCad(parent) {
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 0, 29, 29);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->hide();
    // Without this filter the press on Cancelar would go straight to the button and
    // btCancelarMouseDown would not run.
    btCancelar->installEventFilter(this);
}

void TfmrFormConfirmarCancelarCadFase::FormCreate() {
    // Cleared before the inherited creation runs, so a refresh requested earlier than FormCreate
    // is lost.
    m_atualizaAlerta = false;
    m_atualizaPainel = false;
    TfmrFormConfirmarCancelarCad::FormCreate();
}

void TfmrFormConfirmarCancelarCadFase::PreparaTela() { TfmrFormConfirmarCancelarCad::PreparaTela(); }

void TfmrFormConfirmarCancelarCadFase::FormShow() { TfmrFormConfirmarCancelarCad::FormShow(); }

// Each counter refresh has its own condition: operation 'A' skips the alert counters but not the
// panel counter. Without a connection both are skipped, and the inherited close still runs.
void TfmrFormConfirmarCancelarCadFase::FormClose() {
    // Whether or not anything was saved: a cancelled insertion may follow earlier ones.
    if (qyGeral().Connection()) {
        try {
            if (Operacao() != QLatin1Char('A') && m_atualizaAlerta) AtualizaContadoresAlerta(qyGeral());
            // Shares the try with the alert refresh, so a failure there also skips this one.
            if (m_atualizaPainel) AtualizaContadorPainel(qyGeral(), m_tipoPainel);
        } catch (const std::exception& e) {
            // A dashboard figure never keeps the form open.
            GravaLogSQL(QStringLiteral("FormClose: ") + MensagemDaExcecao(e));
        }
    }
    TfmrFormConfirmarCancelarCad::FormClose();
}

// Takes over only a left press on an enabled Cancelar. Returning true stops the event, so the
// button does not see that press; other events, keyboard ones included, go on to the inherited
// filter.
bool TfmrFormConfirmarCancelarCadFase::eventFilter(QObject* o, QEvent* e) {
    if (o == btCancelar && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && btCancelar->isEnabled()) {
        btCancelarMouseDown();
        return true;
    }
    return TfmrFormConfirmarCancelarCad::eventFilter(o, e);
}

void TfmrFormConfirmarCancelarCadFase::btCancelarMouseDown() { done(mrCancel); }

// The room form must be set to insertion, given the connection and prepared before its phases are
// touched, because the next test depends on the state its preparation leaves.
void TfmrFormConfirmarCancelarCadFase::ConfiguraCadastroSala(TfmrCadSalaIAE* sala, const QStringList& eventos) {
    if (!sala) return;
    sala->SetOperacao(QLatin1Char('I'));
    sala->SetConexao(qyGeral().Connection());
    sala->PreparaTela();
    // With the phase group hidden there is nothing to narrow.
    if (sala->gbFases->isHidden()) return;
    const auto tem = [&](const char* letra) { return eventos.contains(QLatin1String(letra)); };
    // The phase buttons are radio buttons of one group: choosing one clears the others.
    const auto configura = [&](TvdRadioButton* ck, int fase, bool permitido) {
        // Marks run in the order of the calls below, so the last permitted phase stays chosen.
        // With events C and D, mating is marked first and then replaced by the nursery phase,
        // while both options stay enabled.
        if (permitido) sala->MarcaFase(fase);
        ck->setEnabled(permitido);
    };
    configura(sala->ckMaternidade, FaseSala::Maternidade, tem("P"));
    configura(sala->ckReproducao, FaseSala::Reproducao, tem("C"));
    // Letter D stands for one phase only, chosen by the phase in which lots start; the other
    // nursery option is disabled.
    if (RetornaFaseInicialLote() == FaseSala::PreCreche) {
        configura(sala->ckPreCreche, FaseSala::PreCreche, tem("D"));
        sala->ckCreche->setEnabled(false);
    } else {
        configura(sala->ckCreche, FaseSala::Creche, tem("D"));
        sala->ckPreCreche->setEnabled(false);
    }
    sala->ckRecria->setEnabled(false);
    sala->ckTerminacao->setEnabled(false);
    const std::pair<TvdBitBtn*, TvdRadioButton*> pares[] = {
        {sala->btReproducao, sala->ckReproducao}, {sala->btMaternidade, sala->ckMaternidade},
        {sala->btPreCreche, sala->ckPreCreche},   {sala->btCreche, sala->ckCreche},
        {sala->btRecria, sala->ckRecria},         {sala->btTerminacao, sala->ckTerminacao}};
    // Runs after all the marking, so that each picture button follows the final choice: only the
    // checked phase has its button enabled.
    for (auto [bt, ck] : pares) bt->setEnabled(ck->isChecked());
}

// Looks the lot up in the table and key column that SetaInfoTabela defines, so a derived form must
// have set both there.
QString TfmrFormConfirmarCancelarCadFase::LoteDoRegistro() {
    SetaInfoTabela();  // the key column is known before the inherited preparation sets it
    const QString chave = PegaValorChave();
    // An empty key means no record, and returning here avoids a query with nothing to compare.
    if (chave.isEmpty()) return QStringLiteral("-1");
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT cdLote FROM ") + NomeTabela() + QStringLiteral(" WHERE ") + CampoChave() +
                   QStringLiteral(" = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    // The empty test comes first, so the field is read only when a row exists.
    return q.IsEmpty() || q.Fields(0).IsNull() ? QStringLiteral("-1") : q.Fields(0).AsString().trimmed();
}
