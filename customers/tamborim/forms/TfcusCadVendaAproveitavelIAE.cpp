/*
 * Adapts the animal sale form to sell animals already recorded as dead. Choosing an animal makes
 * the lookup handler fetch its recorded death and show that cause, locked. On saving,
 * GravaOcorrenciaAutomatica hands back the death's occurrence code for the sale, or aborts when no
 * death is found.
 */
#include "customers/tamborim/forms/TfcusCadVendaAproveitavelIAE.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/VendaAproveitamento.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

TfcusCadVendaAproveitavelIAE::TfcusCadVendaAproveitavelIAE(QWidget* parent) : TfmrCadVendaIAE(parent) {
    setObjectName(QStringLiteral("fcusCadVendaAproveitavelIAE"));
    setWindowTitle(QStringLiteral("Venda Aproveitamento"));
    // The handler the standard form installed is kept and called first, because assigning a new
    // one would otherwise drop its work.
    const auto padrao = seAnimal->vdAfterLookup;
    seAnimal->vdAfterLookup = [this, padrao](QObject* s) {
        if (padrao) padrao(s);
        mostraCausaDaMorte();
    };
}

void TfcusCadVendaAproveitavelIAE::FormCreate() {
    TfmrCadVendaIAE::FormCreate();
    FlagVariante = 1;
    TipoVenda = QLatin1Char('A');
    TipoOcorrenciaCausa = QStringLiteral("1");
    for (QWidget* w : std::initializer_list<QWidget*>{gbGTA, gbRetiradaRacao, daCarrega, stdaCarrega, GroupBox1}) w->hide();
    // The window loses the height of the hidden GroupBox1.
    resize(width(), height() - GroupBox1->height());
    stCausa->setText(Traduz(QStringLiteral("Cau&sa da Morte")));
}

void TfcusCadVendaAproveitavelIAE::PreparaTela() {
    TfmrCadVendaIAE::PreparaTela();
    seCausa->SetvdFormName({});
    seCausa->Clear();
    seCausa->setEnabled(false);
    stCausa->setEnabled(false);
}

// A row being edited that already holds a sale code accepts situation 'V' besides 'M', so its own
// animal is still found. A new row accepts only 'M'.
QString TfcusCadVendaAproveitavelIAE::PegaSituacoesAnimal() {
    const int l = LinhaAtual();
    const bool gravada = EdicaoLinha == 1 && l >= 0 && !Animais.Linhas.at(l).cdVenda.isEmpty();
    return gravada ? QStringLiteral("'M','V'") : QStringLiteral("'M'");
}

void TfcusCadVendaAproveitavelIAE::mostraCausaDaMorte() {
    seCausa->setEnabled(false);
    if (seAnimal->text().trimmed().isEmpty()) return;
    const TMorteRegistrada m = OcorrenciaMorteAnimal(mrSQLFirebird, qyGeral(), FlAnimal(), CdAnimal());
    if (m.cdCausa.isEmpty()) return;
    const bool boar = FlAnimal() == QLatin1Char('R');
    // The death's cause code goes into the lookup's SQL, and the flag column follows the animal:
    // flReprodutor for 'R', flMatriz otherwise.
    mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, TipoOcorrenciaCausa,
                                              boar ? QStringLiteral("flReprodutor") : QStringLiteral("flMatriz"), QLatin1Char('S'), false,
                                              m.cdCausa);
    // The lookup's own handler is taken off while the code is filled in, so this filling does not
    // count as a user's choice, and is put back afterwards.
    const auto depois = std::exchange(seCausa->vdAfterLookup, nullptr);
    seCausa->PesquisaCodigo(m.cdCausa);
    seCausa->vdAfterLookup = depois;
}

void TfcusCadVendaAproveitavelIAE::GravaOcorrenciaAutomatica(QString& dtSaida, const QString& cdAnimal, QChar flAnimal, const QDate&,
                                                             const QString&, QString& cdOcorrencia) {
    // the sale belongs to the death: no cull is written and the exit date stays the death's
    const TMorteRegistrada m = OcorrenciaMorteAnimal(mrSQLFirebird, qyGeral(), flAnimal, cdAnimal);
    if (m.cdOcorrencia.isEmpty()) {
        ::MensagemErro(Traduz(QStringLiteral("Não foi encontrado o registro de morte deste animal, contate o suporte da VANDOREL")));
        throw EAbortSilencioso();
    }
    // This is the column's name, not a date, so the stored exit date is kept.
    dtSaida = QStringLiteral("dtSaida");
    cdOcorrencia = m.cdOcorrencia;
}
