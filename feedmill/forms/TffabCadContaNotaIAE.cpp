/*
 * Adapts the inherited account line form to the feed mill. The account lookup is limited to the
 * query of SQLContasNotaFabrica, set in PreparaTela and again after each note lookup, and an
 * account registered from it starts in the mill's group. On confirm, ValidaCamposObrigatorios adds
 * a check against a second line for the same account and note. ItemColetivo, set by the owner of a
 * collective note, makes LimpaCampos keep the note.
 */
#include "feedmill/forms/TffabCadContaNotaIAE.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/NotaColetivaFabrica.h"
#include "feedmill/ItensNotaFabrica.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

TffabCadContaNotaIAE::TffabCadContaNotaIAE(QWidget* parent) : TfvdCadContaNotaIAE(parent) {
    setObjectName(QStringLiteral("ffabCadContaNotaIAE"));
    setWindowTitle(QStringLiteral("Itens da nota"));
    btFichaNota = new TvdBitBtn(vdPanel1);
    btFichaNota->setObjectName(QStringLiteral("btFichaNota"));
    btFichaNota->setText(QStringLiteral("Ficha"));
    btFichaNota->setToolTip(QStringLiteral("Itens da nota"));
    btFichaNota->setGeometry(seNota->x() + seNota->width() + 4, seNota->y(), 44, 21);
    connect(btFichaNota, &QPushButton::clicked, this, [this] { btFichaNotaClick(); });
    // the mill's lines come from its own account group, whatever the note chosen
    seNota->vdAfterLookup = [this](QObject*) {
        // The inherited handler runs first, so the account query set after it is the one that
        // stays.
        seNotavdAfterLookup();
        seNomeConta->Config.vdSQL = SQLContasNotaFabrica();
    };
    seNomeConta->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        seNomeContavdOnAfterCreateForm(f);
        if (auto* conta = qobject_cast<TfvdCadContaFinanceiraIAE*>(f)) {
            conta->SetGrupoConta(QString::number(kGrupoContaNotaFabrica));
            conta->rgTipoClick();
        }
    };
}

void TffabCadContaNotaIAE::FormCreate() {
    TfvdCadContaNotaIAE::FormCreate();
    // Without the image in the resources the button keeps its caption "Ficha".
    if (!ImagemRecurso(QStringLiteral("BT_FICHA_NOTA_UP")).isNull()) {
        btFichaNota->setText(QString());
        CarregaBitmapsBotao(btFichaNota, QStringLiteral("BT_FICHA_NOTA_UP"), QStringLiteral("BT_FICHA_NOTA_OVER"),
                            QStringLiteral("BT_FICHA_NOTA_DOWN"));
    }
    // Height kept for LimpaCampos, which returns the form to it.
    AlturaOriginal = height();
}

void TffabCadContaNotaIAE::PreparaTela() {
    TfvdCadContaNotaIAE::PreparaTela();
    seNomeConta->Config.vdSQL = SQLContasNotaFabrica();
}

void TffabCadContaNotaIAE::ValidaCamposObrigatorios() {
    TfvdCadContaNotaIAE::ValidaCamposObrigatorios();
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    // The duplicate test runs on an insert with a chosen note; edit and delete end here.
    if (nota.isEmpty() || Operacao() != QLatin1Char('I')) return;
    TvdQuery q(Ciclo.Conexao());
    if (!ContaJaNaNota(q, CodigoEscolhido(seNomeConta, "cdConta"), nota)) return;
    ::MensagemErro(Traduz(MsgContaJaNaNota), {seNomeConta->text().trimmed(), seNota->text().trimmed()});
    FocaControle(seNomeConta);
    // The message is already on screen, so the abort carries none.
    throw EAbortSilencioso();
}

void TffabCadContaNotaIAE::LimpaCampos() {
    if (AlturaOriginal > 0) resize(width(), AlturaOriginal);
    if (!ItemColetivo) seNota->Clear();
    seNomeConta->Clear();
    moValor->Clear();
}

void TffabCadContaNotaIAE::btFichaNotaClick() {
    TvdQuery q(Ciclo.Conexao());
    ImprimeItensNota(q, seNota, this);
}
