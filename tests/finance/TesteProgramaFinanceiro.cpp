// The finance windows in the started program: opened by their names, as the finance screen's
// buttons will open them, on the database and the farm the first start made.
#include "finance/TfmrCadFinanceiroIAE.h"
#include "finance/TfmrCadFinanceiroPagarIAE.h"
#include "finance/TfmrFiltroMovFinanceira.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "support/ValoresBanco.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QTimer>

namespace {

// Takes an expense, an instalment and a list filter through their three windows in one test, then
// reads the rows back from evdMovFinanceira and evdFiltroMovFinanceira. The steps share one
// connection and one farm and run in order: the expense saved first is already in the table when
// the open instalments are listed. The class only shortens the call to AbrePeloNome, which sets a
// window up in its first callback and acts as the user in its second.
class ProgramaFinanceiro : public ProgramaTeste::TProgramaIniciado {
protected:
    // Opens the form by its name; `prepara` runs once it is created, `usa` once it shows.
    template <typename F>
    bool abre(TfmrMenu& menu, const char* nome, const std::function<void(F&)>& prepara, const std::function<void(F&)>& usa) {
        return ProgramaTeste::AbrePeloNome<F>(menu, nome, prepara, usa);
    }
};

TEST_F(ProgramaFinanceiro, LancamentoPagamentoEFiltroAbremPeloNomeEGravam) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        // Both codes stay text because they are joined straight into the SQL below.
        const QString granja = vdAplicacao.GetEmpresa(), usuario = vdAplicacao.GetUsuario();
        // ISO form, since the date goes into a quoted SQL literal and must not follow the
        // machine's regional format.
        const QString hoje = QDate::currentDate().toString(Qt::ISODate);

        // An expense in cash on a seed account.
        EXPECT_TRUE(abre<TfmrCadFinanceiroIAE>(
            menu, "fmrCadFinanceiroIAE",
            [&](TfmrCadFinanceiroIAE& f) {
                // Type, operation and connection come before PreparaTela; the payment window below
                // keeps the same order.
                f.SetTipo(QStringLiteral("S"));
                f.SetOperacao(QLatin1Char('I'));
                f.SetConexao(&c);
                f.PreparaTela();
            },
            [&](TfmrCadFinanceiroIAE& f) {
                f.dtMovimento->SetData(QDate::currentDate());
                f.seNomeConta->PesquisaCodigo(QStringLiteral("16"));
                // Typed without a sign; the check after the window closes expects the expense
                // stored as -150.
                f.moValor->SetValor(150);
                f.grab().save(QStringLiteral("/tmp/h142_programa_lancamento.png"));
                f.Confirma();
            }));
        // Count, amount and situation come back as one text, so a single comparison also proves
        // that the account has exactly one row. MIN is only there to allow the other columns
        // beside COUNT.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) || ' ' || CAST(MIN(vlMovimento) AS INTEGER) || ' ' || MIN(flSituacao) FROM evdMovFinanceira "
                                               "WHERE cdConta = 16 AND cdEmpresa = ") + granja),
                  QStringLiteral("1 -150 F"))
            << mensagens.join(" | ").toStdString();

        // An open instalment confirmed from the screen's list.
        c.ExecutaComando(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdConta, vlMovimento, dtMovimento, "
                                        "flSituacao, flTipoPagamento) VALUES (GEN_ID(SEQ_EVDMOVFINANCEIRA, 1), ") +
                         granja + QStringLiteral(", 15, -80, '") + hoje + QStringLiteral("', 'A', 'P')"));
        // Declared outside the callbacks because the payment window receives its address in
        // dsDadosCad and must still find it while confirming.
        TvdQuery lista(&c);
        mrSQLFirebird.SelectMovFinanceiraNota(lista, {}, {}, {}, {}, {}, QStringLiteral("S"), QStringLiteral("A"), {}, false);
        // The cash expense was saved with situation F, so only the instalment inserted with A is
        // expected here. Any other count ends the test before the window opens on the wrong row.
        ASSERT_EQ(lista.RecordCount(), 1);
        EXPECT_TRUE(abre<TfmrCadFinanceiroPagarIAE>(
            menu, "fmrCadFinanceiroPagarIAE",
            [&](TfmrCadFinanceiroPagarIAE& f) {
                f.SetTipo(QStringLiteral("S"));
                f.SetOperacao(QLatin1Char('A'));
                f.dsDadosCad = &lista;
                f.SetConexao(&c);
                f.PreparaTela();
            },
            [&](TfmrCadFinanceiroPagarIAE& f) {
                f.grab().save(QStringLiteral("/tmp/h142_programa_pagamento.png"));
                // Nothing is typed first: the values to confirm are those of the listed row.
                f.Confirma();
            }));
        // Account 15 keeps this row apart from the expense on 16. The situation goes from A to F
        // while the amount stays -80, so confirming does not turn the sign a second time.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flSituacao || ' ' || CAST(vlMovimento AS INTEGER) FROM evdMovFinanceira WHERE cdConta = 15")),
                  QStringLiteral("F -80"));

        // The list's filter on the user's row, made as the finance screen makes it.
        c.ExecutaComando(QStringLiteral("INSERT INTO evdFiltroMovFinanceira (cdFiltroMovFinanceira, cdEmpresa, cdUsuario, flIncluiNota) "
                                        "VALUES (GEN_ID(SEQ_EVDFILTROMOVFINANCEIRA, 1), ") +
                         granja + QStringLiteral(", ") + usuario + QStringLiteral(", 'N')"));
        EXPECT_TRUE(abre<TfmrFiltroMovFinanceira>(
            menu, "fmrFiltroMovFinanceira", [&](TfmrFiltroMovFinanceira& f) { f.DefineOperacao(QStringLiteral("S")); },
            [&](TfmrFiltroMovFinanceira& f) {
                f.Dias->setText(QStringLiteral("30"));
                // The option is chosen by its index but saved as a letter: Quitadas reaches the
                // table as F.
                f.Opcoes->SetItemIndex(SituacaoFiltro::Quitadas);
                f.grab().save(QStringLiteral("/tmp/h142_programa_filtro.png"));
                f.btConfirmar->click();
            }));
        // The row was inserted without days or situation, so both values read here were written by
        // the window.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT dias || ' ' || flSituacao FROM evdFiltroMovFinanceira WHERE cdEmpresa = ") + granja +
                                    QStringLiteral(" AND cdUsuario = ") + usuario),
                  QStringLiteral("30 F"));
    });
}

}  // namespace
