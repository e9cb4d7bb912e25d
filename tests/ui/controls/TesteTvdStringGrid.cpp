// The editable grid: entry controls per column, only typed rows saved, check cells,
// the next-cell walk, and more than 255 rows.
#include "../ApoioUI.h"

#include "ui/controls/DataSetGrade.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdStringGrid.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Drives an editable grid through simulated keys and mouse and checks what reaches an in-memory
// data set. SetUp builds the grid and its linked money edit, then each test calls Prepara to load
// records before touching cells. An edit is written when the current cell moves to another row, so
// the tests call setCurrentCell before they read dados. Mind the argument order: Celula,
// SetCelula, MostraEditor, ProximaCelula and TextoFormatado take the column first, while Qt's
// setCurrentCell takes the row first.
class TesteGradeTexto : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        janela.setObjectName(QStringLiteral("fmrParcelas"));
        moParcela = new TvdMoney(&janela);
        // The second part of the Valor column's definition must match this object name, since that
        // is how the column is tied to its entry control.
        moParcela->setObjectName(QStringLiteral("moParcela"));
        moParcela->SetvdDecimals(2);
        grade = new TvdStringGrid(&janela);
        grade->setGeometry(0, 0, 400, 300);
        proximo = new TvdEdit(&janela);
        proximo->setGeometry(0, 310, 100, 22);
        grade->SetvdColumns({QStringLiteral("Descricao;;DESCRICAO;;"), QStringLiteral("Valor;moParcela;VALOR;;"),
                             QStringLiteral("Pago;;PAGO;VDCOSCHECKBOX")});
    }
    // Adds registros records to dados, then loads the grid over linhas initial rows. Rows beyond
    // the records stay blank, ready for a new record; when there are more records than rows,
    // loading enlarges the grid, as 300 records over 10 rows shows.
    void Prepara(int registros, int linhas) {
        for (int i = 0; i < registros; ++i)
            dados.Adiciona({{QStringLiteral("DESCRICAO"), QStringLiteral("P%1").arg(i + 1)},
                            {QStringLiteral("VALOR"), QStringLiteral("10,00")},
                            {QStringLiteral("PAGO"), QString()}});
        grade->setRowCount(linhas);
        grade->SetvdDataSet(&dados);
        grade->Carrega();
    }
    // The controls below are created as children of this window, so Qt deletes them and the
    // fixture must not.
    QWidget janela;
    TvdMoney* moParcela = nullptr;
    TvdStringGrid* grade = nullptr;
    TvdEdit* proximo = nullptr;
    TvdDataSetMemoria dados;
};

TEST_F(TesteGradeTexto, CarregaTitulosLinhasEEscondeControles) {
    Prepara(2, 5);
    EXPECT_EQ(grade->horizontalHeaderItem(1)->text(), QStringLiteral("Valor"));
    EXPECT_EQ(grade->Celula(0, 1), QStringLiteral("P2"));
    EXPECT_TRUE(moParcela->isHidden());
    EXPECT_EQ(grade->ControleDaColuna(1), moParcela);
    EXPECT_EQ(grade->ControleDaColuna(0), nullptr);
    EXPECT_TRUE(grade->ColunaCheckBox(2));
}

TEST_F(TesteGradeTexto, SoLinhasDigitadasSaoGravadas) {
    Prepara(2, 5);
    Mostra(&janela);
    // An entry control changes row 0 without the user typing there: never saved.
    grade->setCurrentCell(0, 1);
    // Puts 999 in the editor of column 1, row 0 without a key press, so leaving the row must not
    // count it as typed.
    grade->MostraEditor(1, 0, QStringLiteral("999"));
    grade->setCurrentCell(1, 1);
    EXPECT_EQ(dados.gravacoes, 0);
    EXPECT_EQ(dados.Texto(0, QStringLiteral("VALOR")), QStringLiteral("10,00"));
    // Typing in row 1 through the money edit, then leaving the row: saved formatted.
    QTest::keyClick(grade, Qt::Key_5);
    ASSERT_TRUE(moParcela->isVisible());
    // Digits enter from the right with two decimals: 5 gives 0,05, and the 0 typed next gives
    // 0,50.
    EXPECT_EQ(moParcela->text(), QStringLiteral("0,05"));
    QTest::keyClick(moParcela, Qt::Key_0);
    grade->setCurrentCell(2, 0);
    EXPECT_FALSE(moParcela->isVisible());
    EXPECT_EQ(dados.gravacoes, 1);
    EXPECT_EQ(dados.Texto(1, QStringLiteral("VALOR")), QStringLiteral("0,50"));
    EXPECT_EQ(dados.Texto(1, QStringLiteral("DESCRICAO")), QStringLiteral("P2"));
    // A new row typed in is appended as a new record.
    QTest::keyClick(grade, 'N');
    // Column 0 has no entry control of its own, so the remaining letters go to whichever widget
    // took the focus after the N.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ova"));
    grade->setCurrentCell(3, 0);
    ASSERT_EQ(dados.Registros(), 3);
    EXPECT_EQ(dados.Texto(2, QStringLiteral("DESCRICAO")), QStringLiteral("Nova"));
    janela.hide();
}

// A letter cannot start a number, so the money edit stays closed and the cell keeps its text.
TEST_F(TesteGradeTexto, LetraNaColunaDeValorNaoFazNada) {
    Prepara(1, 3);
    Mostra(&janela);
    grade->setCurrentCell(0, 1);
    QTest::keyClick(grade, Qt::Key_A);
    EXPECT_FALSE(moParcela->isVisible());
    EXPECT_EQ(grade->Celula(1, 0), QStringLiteral("10,00"));
    janela.hide();
}

TEST_F(TesteGradeTexto, DuploCliqueAlternaCheckEMarcaLinhaParaGravar) {
    Prepara(1, 3);
    Mostra(&janela);
    int depois = 0;
    grade->vdAfterDblClick = [&] { ++depois; };
    // visualRect answers in viewport coordinates, so the clicks are sent to the viewport and not
    // to the grid.
    const QRect r = grade->visualRect(grade->model()->index(0, 2));
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(grade->Celula(2, 0), QStringLiteral("X"));
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(grade->Celula(2, 0), QString());
    // The third double click leaves the cell at X again, so the save below has a value that
    // differs from the loaded empty one.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(depois, 3);
    grade->setCurrentCell(1, 0);
    EXPECT_EQ(dados.Texto(0, QStringLiteral("PAGO")), QStringLiteral("X"));
    janela.hide();
}

TEST_F(TesteGradeTexto, ProximaCelulaPulaRecusadasEParaNaSegundaVolta) {
    Prepara(0, 3);
    // The walk goes left to right, then down. In the last case, starting at column 2 of row 1, it
    // passes the refused row 2, wraps to column 0 of row 0, also refused, and stops at column 1.
    struct Caso {
        int col, row;
        std::function<bool(int, int)> aceita;
        int colEsperada, rowEsperada;
    } casos[] = {
        {0, 0, nullptr, 1, 0},
        {2, 0, nullptr, 0, 1},
        {2, 2, [](int, int) { return false; }, 0, 0},  // wraps to the first cell, no skipping
        {0, 1, [](int c, int) { return c != 1; }, 2, 1},
        {1, 1, [](int, int) { return false; }, 0, 0},  // refuses all: stops after the second wrap
        {2, 1, [](int c, int r) { return c == 1 && r == 0; }, 1, 0},
    };
    for (const Caso& c : casos) {
        // The handler answers through its bool reference, so the wrapper copies the case's result
        // into it. Cases without a rule must clear the handler, or the previous case's would still
        // apply.
        if (c.aceita) grade->vdOnEditColumn = [f = c.aceita](int col, int row, bool& a) { a = f(col, row); };
        else grade->vdOnEditColumn = nullptr;
        grade->setCurrentCell(c.row, c.col);
        grade->ProximaCelula(c.col, c.row);
        EXPECT_EQ(grade->currentColumn(), c.colEsperada) << c.col << "," << c.row;
        EXPECT_EQ(grade->currentRow(), c.rowEsperada) << c.col << "," << c.row;
    }
}

TEST_F(TesteGradeTexto, EnterNaUltimaCelulaPassaAoProximoControle) {
    Prepara(0, 2);
    grade->vdGotoNextCtrl = true;
    Mostra(&janela);
    grade->setFocus();
    // Row 1, column 2 is the last cell of this two-row grid. With vdGotoNextCtrl set, Enter gives
    // up the focus and leaves the current cell in place instead of wrapping.
    grade->setCurrentCell(1, 2);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_FALSE(grade->hasFocus());
    EXPECT_EQ(grade->currentRow(), 1);
    EXPECT_EQ(grade->currentColumn(), 2);
    janela.hide();
}

TEST_F(TesteGradeTexto, MaisDe255LinhasCarregamEGravam) {
    Prepara(300, 10);
    EXPECT_EQ(grade->rowCount(), 300);
    EXPECT_EQ(grade->Celula(0, 299), QStringLiteral("P300"));
    Mostra(&janela);
    grade->setCurrentCell(299, 0);
    QTest::keyClick(grade, 'Z');
    grade->setCurrentCell(298, 0);
    EXPECT_EQ(dados.Texto(299, QStringLiteral("DESCRICAO")), QStringLiteral("Z"));
    // The count stays at 300 because the edit updates the existing last record rather than
    // appending one.
    EXPECT_EQ(dados.Registros(), 300);
    janela.hide();
}

TEST_F(TesteGradeTexto, TextoFormatadoDaColunaDeValor) {
    Prepara(0, 2);
    const std::pair<QString, QString> casos[] = {{QStringLiteral("5"), QStringLiteral("5,00")},
                                                 {QStringLiteral("1.234,5"), QStringLiteral("1.234,50")},
                                                 {QStringLiteral("abc"), QStringLiteral("abc")}};
    // The dot groups thousands and the comma starts the decimals, so 1.234,5 is padded to
    // 1.234,50. Text that is not a number comes back unchanged.
    for (const auto& [entrada, esperado] : casos) {
        grade->SetCelula(1, 0, entrada);
        EXPECT_EQ(grade->TextoFormatado(1, 0), esperado) << entrada.toStdString();
    }
    grade->SetCelula(0, 0, QStringLiteral("1,5"));
    EXPECT_EQ(grade->TextoFormatado(0, 0), QStringLiteral("1,5"));  // plain column unchanged
}

}  // namespace

namespace {
// A number cell is typed as a number field: F2 shows its value selected, so typing replaces it;
// the decimal separator starts the decimals; a value that does not fit names the column.
TEST_F(TesteGradeTexto, CelulaNumericaDigitadaComoCampoNumerico) {
    Prepara(2, 5);
    Mostra(&janela);
    grade->setCurrentCell(0, 1);
    QTest::keyClick(grade, Qt::Key_F2);
    ASSERT_TRUE(moParcela->isVisible());
    EXPECT_EQ(moParcela->selectedText(), QStringLiteral("10,00"));
    QTest::keyClicks(moParcela, QStringLiteral("12,5"));
    EXPECT_EQ(moParcela->text(), QStringLiteral("12,50"));
    grade->setCurrentCell(1, 1);
    EXPECT_EQ(grade->Celula(1, 0), QStringLiteral("12,50"));
    // a comma typed on the cell starts the editor with the decimals
    QTest::keyClick(grade, ',');
    // After the comma the 5 lands in the tenths, giving 0,50; typed without a comma it would give
    // 0,05.
    QTest::keyClicks(moParcela, QStringLiteral("5"));
    EXPECT_EQ(moParcela->text(), QStringLiteral("0,50"));
    // Selecting everything first makes the long number replace 0,50 instead of being added to it.
    QTest::keyClick(moParcela, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(moParcela, QStringLiteral("98765432109876543"));
    // Exactly one message is expected although the digits arrive one key at a time. The assertion
    // also guards the index below.
    ASSERT_EQ(mensagens.size(), 1u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Valor: o valor não cabe no campo; confira o número digitado."));
}
}  // namespace
