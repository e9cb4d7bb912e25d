// The entry forms with the list of the records already registered, both bases, on the farm
// database: the list's first opening, the remembered state, exclusion without the list, the
// insert that shows in the open list, and where the shared base differs from the product's.
#include "../ApoioUI.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"
#include "ui/forms/TfvdFormConfirmarCancelarCadGrid2002.h"

#include <memory>

namespace {

// A breed entry form on either base: one required name over emrRaca.
template <class Base>
class TFormRaca : public Base {
public:
    // Passing false leaves the form without a table name, key field or name field, the case the
    // last test needs. Calls go through this-> because Base is a template parameter, so its
    // members are not found by plain name.
    explicit TFormRaca(bool informaTabela = true) : m_informaTabela(informaTabela) {
        // The name turns up in the text expected when SetaInfoTabela names no table, so changing
        // it here breaks that comparison.
        this->setObjectName(QStringLiteral("fmrCadRacaTeste"));
        // The tests own the form through a unique_ptr and read it after close(). If Qt deleted it
        // on close, those reads and the unique_ptr would touch a dead object.
        this->setAttribute(Qt::WA_DeleteOnClose, false);
        this->resize(420, 420);
        stNome = new TvdLabel(QStringLiteral("&Nome"), this->vdPanel1);
        // A confirm with an empty name is expected to be refused with a message that quotes this
        // label's text as "Nome", without the accelerator mark.
        stNome->vdRequiredField = true;
        stNome->move(12, 40);
        ednmRaca = new TvdEdit(this->vdPanel1);
        ednmRaca->setGeometry(12, 58, 250, 22);
        stNome->SetFocusControl(ednmRaca);
    }
    // The key and name fields given here come back in the list's query under the aliases Codigo
    // and Nome, which is how the tests read them.
    void SetaInfoTabela() override {
        if (!m_informaTabela) return;
        this->SetNomeTabela(QStringLiteral("emrRaca"));
        this->SetCampoChave(QStringLiteral("cdRaca"));
        this->CampoNome = QStringLiteral("nmRaca");
        this->ControleNome = ednmRaca;
    }
    // An insert has no source query, so dsDadosCad is null and the edit keeps its text. For 'A'
    // and 'E' the name comes from the query the test opened.
    void PreencheCampos() override {
        if (this->dsDadosCad) ednmRaca->setText(this->dsDadosCad->FieldByName(QStringLiteral("nmRaca")).AsString().trimmed());
    }
    // The row is written through Ciclo.Conexao(), the connection of the save, so that row and log
    // entry can be undone together. The values handed to vdCustomSQL are ready pieces of SQL: the
    // name must pass through TextoSQL first, which turns MEISHAN D'OESTE into 'MEISHAN D''OESTE',
    // while the new code goes in as a bare number.
    void GravaDados() override {
        Base::GravaDados();
        TvdQuery q(this->Ciclo.Conexao());
        const QString nome = TextoSQL(ednmRaca->text().trimmed());
        // An insert uses the new key in Codigo(). Any other operation that gets here updates the
        // row found by the key the form was opened with.
        if (this->Operacao() == QLatin1Char('I'))
            vdCustomSQL.SQLInsert(q, QStringLiteral("emrRaca"),
                                  {{QStringLiteral("cdRaca"), this->Codigo()}, {QStringLiteral("nmRaca"), nome}});
        else
            vdCustomSQL.SQLUpdate(q, QStringLiteral("emrRaca"), {{QStringLiteral("nmRaca"), nome}},
                                  {{QStringLiteral("cdRaca"), LiteralChave(this->PegaValorChave())}});
    }

    TvdLabel* stNome = nullptr;
    TvdEdit* ednmRaca = nullptr;

private:
    bool m_informaTabela;
};

// What sets the two bases apart.
template <class Base>
struct TDiferencas;
// The primary template is declared but not defined, so a base added to Bases without its own
// specialisation fails to compile instead of silently taking the expectations of another.
template <>
struct TDiferencas<TfvdFormConfirmarCancelarCadGrid2002> {
    // False means the button hints appear as written even when a translator is installed.
    static constexpr bool traduzDicas = false;
    static constexpr bool avisaSemTabela = false;
};
template <>
struct TDiferencas<TfmrFormConfirmarCancelarCadGrid> {
    static constexpr bool traduzDicas = true;
    // True means that a form which names no table shows one message about it when it opens.
    static constexpr bool avisaSemTabela = true;
};

template <class Base>
class TesteCadGridEntrada : public TTesteUI {
protected:
    using TForm = TFormRaca<Base>;

    // The three rows have keys in a different order from their names: by key LANDRACE comes first,
    // by name DUROC (902) does. A list sorted by the wrong column therefore fails the tests. The
    // totals expected later, 3 and then 4, also need emrRaca to be empty before these inserts.
    void SetUp() override {
        TTesteUI::SetUp();
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("0"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        for (const char* v : {"(901, 'LANDRACE')", "(902, 'DUROC')", "(903, 'PIETRAIN')"})
            banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES ") + QString::fromLatin1(v));
    }
    // vdAplicacao outlives the fixture, while banco is destroyed after TearDown. The connection
    // pointer is cleared here so it doesn't dangle, and the translator so it doesn't reach the
    // next test, even when an ASSERT ends a test early.
    void TearDown() override {
        vdAplicacao.OnTraduzTexto = nullptr;
        vdAplicacao.SetADOConnection(nullptr);
        TTesteUI::TearDown();
    }
    // Operation, source query and connection are set before PreparaTela, which prepares the form
    // from them. The form is returned unshown so that a test can take its full height first. It
    // keeps the plain pointer to dados, so the caller declares the query before the form and it is
    // destroyed after it.
    std::unique_ptr<TForm> Abre(QChar modo, TvdQuery* dados = nullptr, bool informaTabela = true) {
        auto f = std::make_unique<TForm>(informaTabela);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        return f;
    }
    // Walks the form's own query, in the order the list shows, and leaves its cursor past the last
    // row.
    static QStringList Nomes(TForm& f) {
        QStringList r;
        for (f.qyDados.First(); !f.qyDados.Eof(); f.qyDados.Next()) r << f.qyDados.FieldByName(QStringLiteral("Nome")).AsString().trimmed();
        return r;
    }
    // Counts on the same connection the form uses, so a count alone doesn't prove that the work
    // was committed. The save tests also check InTransaction() for that reason.
    qint64 Conta(const QString& sql) {
        TvdQuery q(&banco.Conexao());
        q.SQL() << sql;
        q.Open();
        return q.Fields(0).AsInteger();
    }

    TBancoFazenda banco{ambiente};
};

using Bases = ::testing::Types<TfvdFormConfirmarCancelarCadGrid2002, TfmrFormConfirmarCancelarCadGrid>;
// Each test below runs once for each base, with TypeParam as the base. Fixture members need this->
// in the test bodies because the fixture is a template.
TYPED_TEST_SUITE(TesteCadGridEntrada, Bases);

// Nothing is stored under DadosGrid yet. In that state the list opens without its toggle button,
// and closing the form stores "S", so a later opening counts as a remembered one.
TYPED_TEST(TesteCadGridEntrada, PrimeiraAberturaMostraAListaSemBotao) {
    auto f = this->Abre('I');
    // Taken before show(), when the form still has the height that includes the list.
    const int alturaTotal = f->height();
    f->show();
    ASSERT_TRUE(f->DadosVisiveis());
    EXPECT_TRUE(f->btDados->isHidden());
    EXPECT_FALSE(f->pnTitulo->isHidden());
    EXPECT_EQ(f->height(), alturaTotal);
    f->qyDados.First();
    EXPECT_EQ(f->qyDados.FieldByName(QStringLiteral("Codigo")).AsInteger(), 902);  // the key as Codigo
    EXPECT_EQ(this->Nomes(*f), (QStringList{"DUROC", "LANDRACE", "PIETRAIN"}));
    f->close();
    EXPECT_EQ(LeIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid")), QStringLiteral("S"));
}

// Each round starts from one stored state, toggles it once and expects the opposite to be stored.
// Starting from "S": full height and 3 rows, then after the click the height less the grid and 0
// rows, and "N" stored on leaving. Starting from "N" runs the same steps the other way.
TYPED_TEST(TesteCadGridEntrada, EstadoLembradoEAlternado) {
    const int grade = TGradeDadosCadastrados::AlturaGrade();
    for (const bool aberta : {true, false}) {
        SCOPED_TRACE(aberta ? "lembrada aberta" : "lembrada fechada");
        GravaIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid"), aberta ? QStringLiteral("S") : QStringLiteral("N"));
        auto f = this->Abre('I');
        // The unshown form has its full height whatever was stored. A remembered closed list is
        // taken off at show(), which is why the expected height is alturaTotal - grade.
        const int alturaTotal = f->height();
        f->show();
        EXPECT_FALSE(f->btDados->isHidden());
        ASSERT_EQ(f->DadosVisiveis(), aberta);
        EXPECT_EQ(f->height(), aberta ? alturaTotal : alturaTotal - grade);
        // A closed list holds an empty result of the table, not the rows.
        EXPECT_TRUE(f->qyDados.Active());
        EXPECT_EQ(f->qyDados.RecordCount(), aberta ? 3 : 0);

        f->btDados->click();
        EXPECT_EQ(f->DadosVisiveis(), !aberta);
        EXPECT_EQ(f->height(), aberta ? alturaTotal - grade : alturaTotal);
        EXPECT_EQ(f->qyDados.RecordCount(), aberta ? 0 : 3);
        // The hint names what the next click will do, so once an open list has been closed it
        // offers to show the records.
        EXPECT_EQ(f->btDados->toolTip(), aberta ? QStringLiteral("Clique aqui para ver os dados já cadastrados")
                                                : QStringLiteral("Clique aqui para esconder os dados já cadastrados"));
        f->close();
        EXPECT_EQ(LeIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid")),
                  aberta ? QStringLiteral("N") : QStringLiteral("S"));
    }
}

// "S" is stored beforehand, so both halves are tested: the list stays hidden although it was
// remembered open, and closing the form doesn't overwrite the stored state with "N".
TYPED_TEST(TesteCadGridEntrada, ExclusaoNuncaMostraAListaNemMudaOEstado) {
    GravaIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid"), QStringLiteral("S"));
    TvdQuery dados(&this->banco.Conexao());
    dados.SQL() << QStringLiteral("SELECT * FROM emrRaca WHERE cdRaca = 902");
    dados.Open();
    auto f = this->Abre('E', &dados);
    const int alturaTotal = f->height();
    f->show();
    EXPECT_FALSE(f->DadosVisiveis());
    EXPECT_TRUE(f->btDados->isHidden());
    // Without the list the form shrinks by exactly the grid's height, the same as when the user
    // closes it.
    EXPECT_EQ(f->height(), alturaTotal - TGradeDadosCadastrados::AlturaGrade());
    EXPECT_EQ(f->ednmRaca->text(), QStringLiteral("DUROC"));
    f->close();
    EXPECT_EQ(LeIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid")), QStringLiteral("S"));
}

// Follows one insert through the row, its log entry, the end of the transaction and the refreshed
// list, and then tries a second confirm with the emptied form.
TYPED_TEST(TesteCadGridEntrada, InclusaoNumaTransacaoApareceNaListaAberta) {
    auto f = this->Abre('I');
    f->show();
    ASSERT_TRUE(f->DadosVisiveis());
    f->ednmRaca->setText(QStringLiteral("MEISHAN D'OESTE"));
    f->btConfirmar->click();
    EXPECT_TRUE(this->mensagens.empty()) << this->Textos().join('|').toStdString();
    // Codigo() still holds the key of the saved record here, although the form is already waiting
    // for the next one.
    const QString codigo = f->Codigo();
    ASSERT_FALSE(codigo.isEmpty());
    EXPECT_EQ(this->Conta(QStringLiteral("SELECT COUNT(*) FROM emrRaca WHERE nmRaca = 'MEISHAN D''OESTE' AND cdRaca = ") + codigo), 1);
    EXPECT_EQ(this->Conta(QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrRaca' AND flOperacao = 'I' "
                                         "AND ValorPK = '") + codigo + QStringLiteral("'")),
              1);
    EXPECT_FALSE(this->banco.Conexao().InTransaction());
    // The form stays open for the next record, and the list shows the new one.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->ednmRaca->text().isEmpty());
    // The new name appears in its sorted place, between LANDRACE and PIETRAIN, and not at the end.
    EXPECT_EQ(this->Nomes(*f), (QStringList{"DUROC", "LANDRACE", "MEISHAN D'OESTE", "PIETRAIN"}));

    // A refused confirm (no name) writes nothing and keeps the list as it was.
    f->btConfirmar->click();
    // The first confirm left the message list empty, so the one entry here comes from the refused
    // confirm.
    ASSERT_EQ(this->mensagens.size(), 1u);
    EXPECT_EQ(this->mensagens[0].texto, QStringLiteral("O campo \"Nome\" é obrigatório."));
    EXPECT_EQ(this->Conta(QStringLiteral("SELECT COUNT(*) FROM emrRaca")), 4);
    EXPECT_EQ(f->qyDados.RecordCount(), 4);
    f->close();
}

// Unlike an insert, a successful alteration ends the dialog with Accepted instead of emptying it
// for another record.
TYPED_TEST(TesteCadGridEntrada, AlteracaoGravaComLogEFecha) {
    TvdQuery dados(&this->banco.Conexao());
    dados.SQL() << QStringLiteral("SELECT * FROM emrRaca WHERE cdRaca = 901");
    dados.Open();
    auto f = this->Abre('A', &dados);
    f->show();
    EXPECT_EQ(f->ednmRaca->text(), QStringLiteral("LANDRACE"));
    f->ednmRaca->setText(QStringLiteral("LANDRACE II"));
    f->btConfirmar->click();
    EXPECT_TRUE(this->mensagens.empty()) << this->Textos().join('|').toStdString();
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    EXPECT_EQ(this->Conta(QStringLiteral("SELECT COUNT(*) FROM emrRaca WHERE cdRaca = 901 AND nmRaca = 'LANDRACE II'")), 1);
    EXPECT_EQ(this->Conta(QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrRaca' AND flOperacao = 'A' "
                                         "AND ValorPK = '901'")),
              1);
    EXPECT_FALSE(this->banco.Conexao().InTransaction());
}

// A failure after the record was written takes the whole save back: no row, no log, no open
// transaction, and the typed values stay for another try.
TYPED_TEST(TesteCadGridEntrada, FalhaNaGravacaoDesfazTudo) {
    struct TCaso {
        QChar modo;
        const char* contagem;  // rows the save would have changed
    };
    // The insert is looked up by name, because its key is not known beforehand. The alteration is
    // looked up by key and new name together, so it counts 0 as long as row 903 is still PIETRAIN.
    for (const TCaso& caso : {TCaso{'I', "SELECT COUNT(*) FROM emrRaca WHERE nmRaca = 'NOVO NOME'"},
                              TCaso{'A', "SELECT COUNT(*) FROM emrRaca WHERE cdRaca = 903 AND nmRaca = 'NOVO NOME'"}}) {
        SCOPED_TRACE(QString(caso.modo).toStdString());
        TvdQuery dados(&this->banco.Conexao());
        dados.SQL() << QStringLiteral("SELECT * FROM emrRaca WHERE cdRaca = 903");
        dados.Open();
        auto f = this->Abre(caso.modo, caso.modo == QLatin1Char('A') ? &dados : nullptr);
        f->ednmRaca->setText(QStringLiteral("NOVO NOME"));
        // The callback is stored inside the form, so it captures a plain pointer. That pointer
        // stays valid for as long as the callback exists, and ownership stays with f.
        auto* form = f.get();
        // Replaces the save step with one that first does the real write and then throws. Throwing
        // before the write would leave nothing to undo, and the test would pass without proving a
        // rollback.
        f->Ciclo.GravaDados = [form] {
            form->GravaDados();
            throw EvdErroBanco(QStringLiteral("falha provocada depois da gravação"));
        };
        // Confirma() is called directly so that the exception reaches EXPECT_THROW without having
        // to cross a Qt signal from a button click.
        EXPECT_THROW(f->Confirma(), EvdErroBanco);
        EXPECT_EQ(this->Conta(QString::fromLatin1(caso.contagem)), 0);
        // Counts log rows for the whole table, which also works in the second round because the
        // first one left none behind.
        EXPECT_EQ(this->Conta(QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrRaca'")), 0);
        EXPECT_FALSE(this->banco.Conexao().InTransaction());
        EXPECT_EQ(f->ednmRaca->text(), QStringLiteral("NOVO NOME"));
    }
}

TYPED_TEST(TesteCadGridEntrada, DicasEFaltaDeTabelaConformeABase) {
    using D = TDiferencas<TypeParam>;
    // The translator wraps each text in angle brackets, so a hint that went through it can be told
    // from one that didn't.
    vdAplicacao.OnTraduzTexto = [](const QString& texto, const QString&, QString& resultado) { resultado = QStringLiteral("<") + texto + '>'; };
    GravaIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid"), QStringLiteral("S"));
    {
        auto f = this->Abre('I');
        f->show();
        const QString dica = QStringLiteral("Clique aqui para esconder os dados já cadastrados");
        EXPECT_EQ(f->btDados->toolTip(), D::traduzDicas ? QStringLiteral("<") + dica + '>' : dica);
        f->close();
    }
    // A form that never names its table, remembered closed: the list closes at showing; only
    // the product's base complains that the subclass did not say which table it lists.
    vdAplicacao.OnTraduzTexto = nullptr;
    // Written again because the form above was opened with "S" and closed with its list open.
    GravaIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid"), QStringLiteral("N"));
    // The messages expected below must come from the second form alone.
    this->mensagens.clear();
    auto f = this->Abre('I', nullptr, false);
    f->show();
    EXPECT_FALSE(f->DadosVisiveis());
    if (D::avisaSemTabela) {
        ASSERT_EQ(this->mensagens.size(), 1u);
        // The text is compared exactly, double space included, and it contains the object name set
        // in the TFormRaca constructor.
        EXPECT_EQ(this->mensagens[0].texto, QStringLiteral("Falha  o metodo fmrCadRacaTeste.SetaInfoTabela não implementado."));
    } else {
        EXPECT_TRUE(this->mensagens.empty()) << this->Textos().join('|').toStdString();
    }
    f->close();
}

}  // namespace
