/*
 * Adds a lot and a button for the note's items to the inherited note-line form. The constructor
 * wraps the note's lookup handler, so each choice refreshes the account list and the lot rule from
 * TipoNota. AplicaRegraLote decides whether the lot shows, and the later steps take that
 * visibility as their condition: a hidden lot is neither loaded nor saved. Saving is done in two
 * steps, the inherited write and then an update of cdLote.
 */
#include "finance/TfmrCadContaNotaIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

TfmrCadContaNotaIAE::TfmrCadContaNotaIAE(QWidget* parent) : TfvdCadContaNotaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadContaNotaIAE"));
    setWindowTitle(QStringLiteral("Itens da Nota"));
    QWidget* p = moValor->parentWidget();
    seLote = CriaControle<TvdSearch>(p, "seLote", 250);
    // Placed relative to the inherited amount row, 26 below it; the form grows by the same 26
    // further down.
    stLote = CriaRotulo(p, "stLote", QStringLiteral("&Lote"), seLote, stValor->x(), stValor->y() + 26, stValor->width(), moValor->x());
    btFichaNota = new TvdBitBtn(seNota->parentWidget());
    btFichaNota->setObjectName(QStringLiteral("btFichaNota"));
    btFichaNota->setText(QStringLiteral("N"));
    btFichaNota->setGeometry(seNota->x() + seNota->width() + 4, seNota->y(), 22, 22);
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    resize(width(), height() + 26);
    // the note chosen: its kind's accounts above the fixed ones, and the lot rule
    auto nota = seNota->vdAfterLookup;
    // The inherited handler is kept by value in the lambda and runs first, because the account
    // query and the lot rule both read TipoNota afterwards. With no note text the account list
    // stays as it was.
    seNota->vdAfterLookup = [this, nota](QObject* s) {
        if (nota) nota(s);
        if (!seNota->text().trimmed().isEmpty()) {
            seNomeConta->Config.vdSQL = SQLContasDaNota();
            ConfiguraPesquisaConta();
        }
        AplicaRegraLote();
    };
}

void TfmrCadContaNotaIAE::FormCreate() {
    TfvdCadContaNotaIAE::FormCreate();
    CarregaBitmapsBotao(btFichaNota, QStringLiteral("BT_FICHA_NOTA_UP"), QStringLiteral("BT_FICHA_NOTA_OVER"),
                        QStringLiteral("BT_FICHA_NOTA_DOWN"));
}

QStringList TfmrCadContaNotaIAE::SQLContasDaNota() const {
    // The comparison leaves out account 13 itself: 14 is the lowest code that can be offered.
    return {QStringLiteral("SELECT * FROM evdConta WHERE flOperacao = ") + TextoSQL(TipoNota) + QStringLiteral(" AND cdConta > 13"),
            QStringLiteral("ORDER BY nmConta")};
}

void TfmrCadContaNotaIAE::PreparaTela() {
    TPresetPesquisa l;
    ConfiguraPesquisaLote(l);
    AplicaPresetPesquisa(seLote, l);
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, {}, QStringLiteral("3,4,5,6,F"), {}, true, 0);
    seLote->SetvdConnection(Ciclo.Conexao());
    seLote->SetvdFormName(QString());
    TfvdCadContaNotaIAE::PreparaTela();
    // Applied after the inherited preparation, so the removal of the registration form is what
    // remains for a user without access to accounts.
    if (!AcessoPermitido(ChaveAcessoMenu(QStringLiteral("fmrCadContaFinanceiraIAE")))) seNomeConta->SetvdFormName(QString());
    AplicaRegraLote();
}

void TfmrCadContaNotaIAE::AplicaRegraLote() {
    // Trimmed and upper-cased before comparing, so " c" counts as "C". Hiding the lot does not
    // clear it; GravaDados ignores its content instead.
    const QString sps = ContextoGranja.flSPS.trimmed().toUpper();
    const bool lote = (sps == QLatin1String("C") || sps == QLatin1String("H") || sps == QLatin1String("T") || sps == QLatin1String("U")) &&
                      TipoNota == QLatin1String("S");
    stLote->setVisible(lote);
    seLote->setVisible(lote);
}

void TfmrCadContaNotaIAE::PreencheCampos() {
    TfvdCadContaNotaIAE::PreencheCampos();
    // Relies on the lot rule having been applied already; where the lot is hidden the row's lot is
    // not looked up.
    if (seLote->isHidden() || !dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdField lote = dsDadosCad->FindField(QStringLiteral("cdLote"));
    if (!lote.IsNull()) seLote->PesquisaCodigo(lote.AsString().trimmed());
}

void TfmrCadContaNotaIAE::GravaDados() {
    TfvdCadContaNotaIAE::GravaDados();
    if (Operacao() != QLatin1Char('I') && Operacao() != QLatin1Char('A')) return;
    // The inherited write comes first because this update needs the row to exist. On a change with
    // the lot hidden or blank, an empty code goes to CodigoOuNulo, so a lot stored before is not
    // kept.
    const QString chave = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    const QString lote = seLote->isHidden() ? QString() : CodigoEscolhido(seLote, "cdLote");
    TvdQuery q(Ciclo.Conexao());
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("evdContaNota"), {{QStringLiteral("cdLote"), TmrCustomSQL::CodigoOuNulo(lote)}},
                            {{QStringLiteral("cdContaNota"), TmrCustomSQL::CodigoSQL(chave)}});
}

void TfmrCadContaNotaIAE::btFichaNotaClick() {
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (nota.isEmpty()) {
        ::MensagemErro(msg_eCampoSelecionado, {Traduz(QStringLiteral("Nota"))});
        FocaControle(seNota);
        // Ends the click after the message and the focus change, before a blank code could be
        // converted to a number.
        throw EAbortSilencioso();
    }
    TCursorEspera espera;
    VisualizaItensNota(*Ciclo.Conexao(), mrSQLFirebird, nota.toInt(), this);
}
