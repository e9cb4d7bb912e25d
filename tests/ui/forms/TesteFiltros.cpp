// Grid filter dialogs: the one-value filter requires its value; the period filter checks its dates.
#include "../ApoioUI.h"

#include "core/db/vdConnection.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/FiltroUmValor.h"
#include "ui/forms/TfvdFormFiltroBase2002.h"
#include "ui/forms/TfvdFormLocalizar2002.h"

namespace {

using TesteFiltros = TTesteUI;

// Confirms the one-value dialog three times: empty, with a text that matches nothing, and with
// part of a name. The dialog is not run modally; the click on the button goes through the checks,
// and result() tells whether they accepted.
TEST_F(TesteFiltros, FiltroEspecificoExigeValor) {
    TBancoFazenda banco(ambiente);
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    // Key 77 differs from the room number 7, so the check on the chosen key below cannot pass by
    // picking up the wrong column.
    banco.Conexao().ExecutaComando(
        QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa) VALUES (77, 7, 'SALA SETE', 0)"));
    TfvdFiltroEspecifico filtro;
    filtro.GaranteCriacao();
    filtro.ConfiguraConsulta(banco.Conexao(), QStringLiteral("emrSala"), QStringLiteral("cdSala"), QStringLiteral("nmSala"));
    // Starts from a result other than Accepted, so that an Accepted seen later comes from a click.
    filtro.setResult(0);
    filtro.btConfirmar->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("O campo \"Valor\" é obrigatório."));
    EXPECT_NE(filtro.result(), int(QDialog::Accepted));

    // A text nothing matches is refused, the field cleared and the dialog kept open.
    mensagens.clear();
    filtro.seColuna->setText(QStringLiteral("NENHUMA"));
    filtro.btConfirmar->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].texto.contains(QStringLiteral("\"NENHUMA\""))) << mensagens[0].texto.toStdString();
    EXPECT_NE(filtro.result(), int(QDialog::Accepted));
    EXPECT_TRUE(filtro.seColuna->text().isEmpty());

    // Part of the name, confirmed with Enter (the edit never lost the focus): looked up first.
    mensagens.clear();
    // Lower case and only the end of 'SALA SETE': the lookup ignores case and matches inside the
    // name. The dialog then hands back the key as text and the full stored name, not what was
    // typed.
    filtro.seColuna->setText(QStringLiteral("sete"));
    filtro.btConfirmar->click();
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(filtro.result(), int(QDialog::Accepted));
    EXPECT_EQ(filtro.ChaveEscolhida(), QStringLiteral("77"));
    EXPECT_EQ(filtro.TextoEscolhido(), QStringLiteral("SALA SETE"));
}

TEST_F(TesteFiltros, FiltroEspecificoRecusaNomesQueNaoSaoIdentificadores) {
    TBancoFazenda banco(ambiente);
    TfvdFiltroEspecifico filtro;
    // Table and column names cannot be bound as SQL parameters, so they are checked when the
    // dialog is configured. The call throws there, before there is a query to run.
    EXPECT_ANY_THROW(filtro.ConfiguraConsulta(banco.Conexao(), QStringLiteral("emrSala; DROP TABLE emrSala"),
                                              QStringLiteral("cdSala"), QStringLiteral("nmSala")));
}

// Counts the calls to MontaFiltro, which shows whether confirming got past the date check.
class TFiltroPeriodo : public TfvdFormFiltroBase2002 {
public:
    int montagens = 0;
    void MontaFiltro() override { ++montagens; }
};

TEST_F(TesteFiltros, FiltroBaseRecusaPeriodoInvertidoELimpa) {
    TFiltroPeriodo filtro;
    filtro.GaranteCriacao();
    filtro.SetPeriodo(QDate(2026, 5, 10), QDate(2026, 5, 1));
    filtro.btConfirmar->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("A data inicial não pode ser maior do que a data final."));
    // The dates are checked before the filter is built, so a refused period leaves the count at 0.
    EXPECT_EQ(filtro.montagens, 0);
    EXPECT_NE(filtro.result(), int(QDialog::Accepted));

    filtro.btLimpar->click();
    // Accepts either form of a cleared date: an invalid one, or a valid one no later than 1
    // January 2000. Only a real later date, such as the 10 May set above, fails.
    EXPECT_FALSE(filtro.DataInicial().isValid() && filtro.DataInicial() > QDate(2000, 1, 1));
    filtro.SetPeriodo(QDate(2026, 5, 1), QDate(2026, 5, 10));
    filtro.btConfirmar->click();
    // Exactly one build: the refused click added nothing and the accepted one ran MontaFiltro
    // once.
    EXPECT_EQ(filtro.montagens, 1);
    EXPECT_EQ(filtro.result(), int(QDialog::Accepted));
}

TEST_F(TesteFiltros, LocalizarExigeTexto) {
    TfvdFormLocalizar2002 dialogo;
    dialogo.GaranteCriacao();
    dialogo.btConfirmar->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("O campo localizar deve ser preenchido"));
    EXPECT_NE(dialogo.result(), int(QDialog::Accepted));
    // With some text present the same button accepts, and the direction set before the click can
    // still be read after the dialog has finished.
    dialogo.SetTexto(QStringLiteral("x"));
    dialogo.SetDirecao(TDirecaoBusca::Acima);
    dialogo.btConfirmar->click();
    EXPECT_EQ(dialogo.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialogo.Direcao(), TDirecaoBusca::Acima);
}

}  // namespace
