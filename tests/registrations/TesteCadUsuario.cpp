// Users and their access rights on the farm database: the item filter and the display text
// of items without a window, the user form's writes (hashed password, every item granted,
// active-name rule, exclusion keeping the rights), the users screen's tree and grid, and
// the rights the login then reads.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/BancoUsuariosTeste.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"
#include "registrations/CadUsuario.h"
#include "registrations/TfmrCadUsuarioIAE.h"
#include "registrations/TfmrFormControleAcesso.h"
#include "registrations/TfvdFiltroRelUsuario.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "support/NomeCaso.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/forms/ContextoCadastroTeste.h"
#include "ui/main/ValidacaoLogin.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSqlQuery>
#include <QTableView>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace {

// ---------------------------------------------------------------- without a database

struct TCasoItem {
    // Serves twice: NomeCaso turns it into the generated test's name, and PrintTo shows it in a
    // failure. It may therefore hold spaces, but two rows must not end up with the same name.
    const char* nome;
    QString texto;
    // Goes into the last member of TTermosItemAcesso. In the table it decides only the occurrence
    // marker: the same text gives "Ocorrência" with "U" and "Morte" with "T".
    QString sps;
    QString esperado;
};
// GoogleTest finds this overload through the argument's namespace, so it has to stay in the
// namespace of TCasoItem. Without it a failing case would be printed as raw bytes.
void PrintTo(const TCasoItem& c, std::ostream* os) { *os << c.nome; }

class TraducaoItem : public ::testing::TestWithParam<TCasoItem> {};

// The farm's four words are the same for every row, so a row varies only the text and sps. The
// members are filled by position and four of them are plain words: swapping two would still
// compile and would only show as wrong expected texts.
TEST_P(TraducaoItem, TrocaOsMarcadoresDaGranja) {
    TTermosItemAcesso t{QStringLiteral("Leitoa"), QStringLiteral("Leitoas"), QStringLiteral("Macho"), QStringLiteral("Machos"),
                        GetParam().sps};
    EXPECT_EQ(TraduzItemAcesso(GetParam().texto, t), GetParam().esperado);
}

// The bracket rows fix what happens to text that is not a marker. "Lista [gMarra de [gReprodutor]"
// must come back whole, although it ends in something that looks like a valid marker, so the
// replacement may not start again at the inner bracket. A lone closing bracket does not disturb
// the real marker after it, and a marker with an unknown name stays as written. The last row also
// expects the menu's "&" to be gone.
INSTANTIATE_TEST_SUITE_P(
    Itens, TraducaoItem,
    ::testing::Values(TCasoItem{"marra no fim", "Cadastro de [gMarra]", "U", "Cadastro de Leitoa"},
                      TCasoItem{"dois marcadores", "[gReprodutorPlural] e [gMarraPlural]", "U", "Machos e Leitoas"},
                      TCasoItem{"reprodutor no meio", "Baixa de [gReprodutor] vendido", "U", "Baixa de Macho vendido"},
                      TCasoItem{"ocorrencia fora de H e T", "[Oco/Morte] de leitões", "U", "Ocorrência de leitões"},
                      TCasoItem{"morte em terminacao", "[Oco/Morte] de leitões", "T", "Morte de leitões"},
                      TCasoItem{"grupo mantem o sinal", "[+] Manejo de [gMarraPlural]", "U", "[+] Manejo de Leitoas"},
                      TCasoItem{"marcador desconhecido fica", "[gMaternidade] POR GRANJA", "U", "[gMaternidade] POR GRANJA"},
                      TCasoItem{"colchete aberto fica", "Lista [gMarra de [gReprodutor]", "U", "Lista [gMarra de [gReprodutor]"},
                      TCasoItem{"colchete fechado sozinho", "Cadastro] de [gMarra]", "U", "Cadastro] de Leitoa"},
                      TCasoItem{"atalho removido", "&Sair do [gReprodutor]", "U", "Sair do Macho"}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

// The filter is compared as text, so the order of the codes and even the run of blanks before AND
// are part of the expectation.
TEST(FiltroControle, GruposDaGranjaEDaFabrica) {
    TConfigFiltroControle c;
    // The phases are deliberately not sorted: 7 stands before 6, and the expected list repeats
    // that order between the leading 255 and the trailing 10.
    c.listaFases = QStringLiteral("0,1,2,4,7,6");
    c.ultimaFaseLote = 6;
    EXPECT_EQ(MontaFiltroControle(c),
              QStringLiteral("(255,0,1,2,4,7,6,10) AND NOT(I.cdControle = 6         AND I.deItemAcesso = "
                             "'Transferência entre Fases')"));
    // The same object is reused, so a field not set again keeps its earlier value. Four settings
    // change together and the tail goes from 10 to 8,9,11, which means this check alone does not
    // tell which setting brings which code. Only the start is compared here, up to the phase in
    // the NOT condition.
    c.vendeIngrediente = c.vendeRacao = c.producaoRacaoPeloConsumo = true;
    c.flSPS = QStringLiteral("D");
    c.listaFases = QStringLiteral("0,1,2");
    c.ultimaFaseLote = 0;
    EXPECT_TRUE(MontaFiltroControle(c).startsWith(QStringLiteral("(255,0,1,2,8,9,11) AND NOT(I.cdControle = 0 ")));
    // The filter passes the check of the item query, which refuses anything else.
    EXPECT_NO_THROW(SQLSelectAcessoUsuario(QStringLiteral("5"), {}, MontaFiltroControle(c), true));
    // The condition OR (1=1) would let every item through, whatever its control code. The query
    // builder must refuse it with an exception instead of running it.
    EXPECT_THROW(SQLSelectAcessoUsuario(QStringLiteral("5"), {}, QStringLiteral("(255) AND NOT(1=0) OR (1=1)"), true), EvdErro);
}

TEST(ArvoreAcesso, SoItensComFilhosViramNosNaOrdemDaLista) {
    // Each row gives the parent first and then the item's own code, the reverse of the item()
    // helper further down. Item 40 is its own parent, so it must neither become a node nor send
    // the walk into an endless loop. Item 21 has its flag off and still makes its parent 20 a
    // node.
    const std::vector<TItemAcesso> itens{{0, 1, "MIREL", true},      {0, 30, "Solto", true},    {1, 10, "Manejo", true},
                                         {1, 20, "Financeiro", true}, {10, 11, "Cadastro", true}, {10, 12, "Grupo", true},
                                         {12, 13, "Folha", true},     {20, 21, "Contas", false},  {40, 40, "Laço", true}};
    QStringList nos;
    for (const TNoArvoreAcesso& n : MontaArvoreAcesso(itens)) nos << QStringLiteral("%1<%2").arg(n.texto).arg(n.cdItemPai);
    // The nodes come depth first, with siblings in list order. MIREL (1) leads to Manejo (10),
    // then to Manejo's child Grupo (12), and only then to Financeiro (20), although Financeiro
    // stands before Grupo in the list. Item 30 has no children and is left out.
    EXPECT_EQ(nos, (QStringList{"MIREL<0", "Manejo<1", "Grupo<10", "Financeiro<1"}));
    // The index is a zero-based position in the list, not a code: the codes run 1, 30, 10, 20, so
    // item 20 is at 3. A code that is not in the list gives -1.
    EXPECT_EQ(IndiceItem(itens, 20), 3);
    EXPECT_EQ(IndiceItem(itens, 99), -1);
}

// ---------------------------------------------------------------- on the farm database

class CadUsuario : public TContextoCadastroTeste {
protected:
    // The base is set up first because the inserts below need its database. The farm context is a
    // global, so it is copied before anything here changes it and TearDown can put it back.
    void SetUp() override {
        TContextoCadastroTeste::SetUp();
        granjaSalva = ContextoGranja;
        // Must be the system that item() writes in cdSistema and that entra() sets on the login
        // check. With another number the items and the login would belong to different systems.
        vdAplicacao.SetSistema(QStringLiteral("10"));
        // Each message is recorded and answered with 6, so no message box waits for a user. The
        // tests compare the recorded texts, and the list grows until a test clears it.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
        using namespace BancoUsuariosTeste;
        // The users and items below have fixed codes, so rows left over from the base's data could
        // clash with them or change the counts.
        EsvaziaUsuarios(con());
        // The four users stand for four rules: code 0 is never listed, 3 is a super user, 5 is the
        // normal user whose rights the tests edit, and 6 is excluded, so its name may be used
        // again.
        Usuario(con(), 0, QStringLiteral("Admin"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000), QStringLiteral("1"));
        Usuario(con(), 3, QStringLiteral("Chefe"), GeraHashSenha(QStringLiteral("chefe1"), 1000), QStringLiteral("1"));
        Usuario(con(), 5, QStringLiteral("Bia"), GeraHashSenha(QStringLiteral("bia123"), 1000));
        Usuario(con(), 6, QStringLiteral("Edu"), GeraHashSenha(QStringLiteral("edu123"), 1000), QStringLiteral("0"), 1,
                QStringLiteral("N"));
        // The tree is root 1 with the groups 10 and 20 below it, leaves 11 to 15 under 10, leaf 21
        // under 20, and 30 alone at the top. The number at the end is the control code the filter
        // compares; 255 is in the filter for every farm.
        item(1, 0, "MIREL", 255);
        item(10, 1, "[gMarraPlural] e lotes", 255);
        item(11, 10, "Cadastro de [gMarra]", 255);
        // Items 12 and 13 have the same text and differ only in their control code. The filter
        // drops this text just for the last lot phase, 6, so 12 disappears and 13 stays. Tests
        // must tell them apart by code.
        item(12, 10, "Transferência entre Fases", 6);
        item(13, 10, "Transferência entre Fases", 5);
        // Reserved for super users. The grid never offers it, and the login still counts it as
        // denied for user 5.
        item(14, 10, "Reservado", 255, "S");
        item(15, 10, "Vendas de ração", 9);
        item(20, 1, "Financeiro", 255, "N", "fmrFinanceiro", "M");
        item(21, 20, "Contas", 255);
        item(30, 0, "Solto", 255);
        // Has to follow the item inserts, because the tests expect user 5 to hold a right for each
        // item, including those the screen hides.
        ConcedeTodosAcessos(con(), QStringLiteral("5"));
        // A farm with finishing as its last lot phase and a gilt called "Leitoa".
        ContextoGranja.flRecria = QStringLiteral("S");
        ContextoGranja.flTerminacao = QStringLiteral("S");
        ContextoGranja.flNome1 = QStringLiteral("L");
        ContextoGranja.flSPS = QStringLiteral("U");
    }
    // Restores the global farm context before the base cleans up, so the farm words and phases set
    // here do not leak into the next test.
    void TearDown() override {
        ContextoGranja = granjaSalva;
        TContextoCadastroTeste::TearDown();
    }
    TvdConnection& con() { return banco.Conexao(); }
    // Takes the item's own code before its parent's. The text goes into the SQL as it is, so it
    // must not contain a single quote, nor a percent sign followed by a digit, which a later arg()
    // would replace. Without a nome the item is called "item" plus its code, such as "item14", a
    // name that the login test expects.
    void item(int cd, int pai, const char* texto, int controle, const char* superUsuario = "N", const char* nome = nullptr,
              const char* tipo = "T") {
        con().ExecutaComando(QStringLiteral("INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, deItemAcesso, "
                                            "cdControle, flExclusivoSuper, nmItemAcesso, flTipoItemAcesso) VALUES "
                                            "(%1, 10, %2, '%3', %4, '%5', '%6', '%7')")
                                 .arg(cd)
                                 .arg(pai)
                                 .arg(QString::fromUtf8(texto))
                                 .arg(controle)
                                 .arg(QLatin1String(superUsuario))
                                 .arg(nome ? QString::fromLatin1(nome) : QStringLiteral("item%1").arg(cd))
                                 .arg(QLatin1String(tipo)));
    }
    QString valor(const QString& sql) { return ValorTexto(con(), sql); }
    qint64 conta(const QString& sql) { return ValorInteiro(con(), sql); }

    // The unique_ptr owns the screen, so deletion on close is switched off; otherwise closing it
    // would free it a second time. Pending events are processed before returning, so a test starts
    // from a screen that has finished showing.
    std::unique_ptr<TfmrFormControleAcesso> abreTela() {
        auto t = std::make_unique<TfmrFormControleAcesso>();
        t->setAttribute(Qt::WA_DeleteOnClose, false);
        t->show();
        QApplication::processEvents();
        return t;
    }
    // Reads the records behind the list, in the order of the query, rather than the cells of the
    // grid.
    QStringList nomesDaLista(TfvdFormControleAcesso2002& t) {
        QStringList r;
        for (int i = 0; i < t.qyDados->RecordCount(); ++i)
            r << t.qyDados->Valor(i, t.qyDados->IndiceCampo(QStringLiteral("nmUsuario"))).toString().trimmed();
        return r;
    }
    // Moves the list to a user, which is what decides whose tree and rights are shown. Callers
    // assert the result, because after a failed search the rest would act on whichever user was
    // current.
    bool selecionaUsuario(TfvdFormControleAcesso2002& t, const QString& cd) {
        const bool achou = t.LocalizaLinha(QStringLiteral("cdUsuario"), cd);
        QApplication::processEvents();
        return achou;
    }
    // The tree identifies a node by "#" and the item's code, so item 10 is looked up as "#10".
    // Items without children have no node, and asking for one returns false. Callers read the grid
    // straight afterwards without processing events, so the screen has to refresh it while the
    // current node is being set.
    bool selecionaNo(TfvdFormControleAcesso2002& t, int id) {
        for (QTreeWidgetItemIterator it(t.trHierarquia); *it; ++it)
            if (t.trHierarquia->LinhaDoItem(*it) == QStringLiteral("#%1").arg(id)) {
                t.trHierarquia->setCurrentItem(*it);
                return true;
            }
        return false;
    }
    // The iterator visits a parent before its children, so the list shows the nodes from top to
    // bottom as a fully expanded tree would.
    QStringList nosDaArvore(TfvdFormControleAcesso2002& t) {
        QStringList r;
        for (QTreeWidgetItemIterator it(t.trHierarquia); *it; ++it) r << (*it)->text(0);
        return r;
    }
    // Takes the text the grid paints, not the stored value, so the farm's words and the "[+]" sign
    // of groups can be checked. It counts on grid row i showing query record i.
    QStringList itensDaGrade(TfvdFormControleAcesso2002& t) {
        QStringList r;
        const int coluna = t.qyItems->IndiceCampo(QStringLiteral("deItemAcesso"));
        for (int i = 0; i < t.qyItems->RecordCount(); ++i) r << t.grPermissoes->TextoCelula(i, coluna);
        return r;
    }
    // Returns a row of the current node's grid, so the result is out of date once another node or
    // user is selected. An item that is not offered gives -1, which the tests use as proof of
    // absence.
    int linhaDoItem(TfvdFormControleAcesso2002& t, int cd) {
        for (int i = 0; i < t.qyItems->RecordCount(); ++i)
            if (t.qyItems->Valor(i, t.qyItems->IndiceCampo(QStringLiteral("cdItemAcesso"))).toInt() == cd) return i;
        return -1;
    }
    // The user form opened by the screen's button in a mode, as the screen prepares it.
    std::unique_ptr<TfmrCadUsuarioIAE> abreForm(TfvdFormControleAcesso2002& t, QChar modo) {
        // The screen prepares the form for the mode before it is shown, so the tests meet the
        // fields and their visibility as a user would. The caller owns the form, hence no deletion
        // on close.
        auto f = std::make_unique<TfmrCadUsuarioIAE>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        t.PreparaFormCadastro(nullptr, f.get(), modo);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Does by hand what follows a confirmed form: save, then have the screen refresh its list.
    // When Confirma throws, the refresh is skipped and the exception reaches the test.
    void confirma(TfvdFormControleAcesso2002& t, TfmrCadUsuarioIAE& f) {
        f.Confirma();
        t.AtualizaGrid(nullptr, &f, mrOk);
    }
    // Clears the logged-in mark of all users first, so an earlier login in the same test cannot
    // influence this one. The check object is new each time and works on the stored rows, so the
    // result reflects what the form has just written.
    TResultadoLogin entra(const QString& nome, const QString& senha) {
        con().ExecutaComando(QStringLiteral("UPDATE evdUsuario SET flLogado = 'N'"));
        TValidacaoLogin v(con());
        v.cdSistema = QStringLiteral("10");
        return v.ValidaBase({nome, senha, {}});
    }

    TGlobaisGranja granjaSalva;
    QStringList mensagens;
};

TEST_F(CadUsuario, NovoUsuarioEntraComASenhaDigitadaETemTodosOsItens) {
    auto tela = abreTela();
    auto f = abreForm(*tela, QLatin1Char('I'));
    // Asks whether the field would show along with its form, which does not depend on the window
    // really being on screen.
    EXPECT_TRUE(f->edRepetirSenha->isVisibleTo(f.get()));
    f->edNomeUsuario->setText(QStringLiteral("Carla"));
    f->edSenha->setText(QStringLiteral("Porca#7"));
    f->edRepetirSenha->setText(QStringLiteral("Porca#8"));
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A repetição da senha não confere com a senha")});
    // The refusal must come before any write. The same form is then corrected and saved, so a
    // refused save also has to leave it usable.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdUsuario WHERE nmUsuario = 'Carla'")), 0);

    f->edRepetirSenha->setText(QStringLiteral("Porca#7"));
    f->edEmail->setText(QStringLiteral("carla@granja.br"));
    confirma(*tela, *f);
    const QString cd = f->Codigo();
    // The code is joined into the queries below, and an empty one would make them invalid SQL, so
    // the test stops here.
    ASSERT_FALSE(cd.isEmpty());
    // The three columns are joined in one string: "S" for active, "0" for a normal user, then the
    // address.
    EXPECT_EQ(valor(QStringLiteral("SELECT flAtivo || flStatus || email FROM evdUsuario WHERE cdUsuario = ") + cd),
              QStringLiteral("S0carla@granja.br"));
    const QString guardada = valor(QStringLiteral("SELECT deSenha FROM evdUsuario WHERE cdUsuario = ") + cd);
    EXPECT_TRUE(EhHashSenha(guardada)) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("Porca")));
    // The rights are compared with the whole item table, not with what the grid offers. Items 12,
    // 14 and 15 are hidden on this farm and still need their row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdAcessoUsuario WHERE flPermissao = 'S' AND cdUsuario = ") + cd),
              conta(QStringLiteral("SELECT COUNT(*) FROM evdItemAcesso")));
    EXPECT_TRUE(nomesDaLista(*tela).contains(QStringLiteral("Carla")));
    // The change log names the user, never his stored password.
    const QString log = valor(QStringLiteral("SELECT deInfo FROM evdLog WHERE nmTabela = 'evdUsuario' AND ValorPK = '") + cd + "'");
    EXPECT_TRUE(log.contains(QStringLiteral("NMUSUARIO:Carla"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("pbkdf2"))) << log.toStdString();
    // The name was saved with a capital and is typed here in lower case, so the login must ignore
    // case in the name. The next line repeats the login with a wrong password.
    EXPECT_TRUE(entra(QStringLiteral("carla"), QStringLiteral("Porca#7")).aceito);
    EXPECT_FALSE(entra(QStringLiteral("carla"), QStringLiteral("Porca#8")).aceito);
}

TEST_F(CadUsuario, NomeDeUsuarioAtivoEmQualquerCaixaEhRecusado) {
    auto tela = abreTela();
    // Runs one complete inclusion and returns the new code. When the name is refused the exception
    // passes through here, the form is destroyed on the way out and the list is not refreshed.
    auto inclui = [&](const QString& nome) {
        auto f = abreForm(*tela, QLatin1Char('I'));
        f->edNomeUsuario->setText(nome);
        f->edSenha->setText(QStringLiteral("senha1"));
        f->edRepetirSenha->setText(QStringLiteral("senha1"));
        confirma(*tela, *f);
        return f->Codigo();
    };
    EXPECT_THROW(inclui(QStringLiteral("bIA")), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Usuário já cadastrado.")});
    // An excluded user's name is free again.
    const QString novo = inclui(QStringLiteral("EDU"));
    EXPECT_FALSE(novo.isEmpty());
    // Both rows exist: the excluded user 6 and the new one. Reusing the name adds a user and does
    // not bring the old row back.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdUsuario WHERE UPPER(nmUsuario) = 'EDU'")), 2);

    // Renaming the new user to an active user's name in another case is refused.
    ASSERT_TRUE(selecionaUsuario(*tela, novo));
    auto f = abreForm(*tela, QLatin1Char('A'));
    EXPECT_EQ(f->edNomeUsuario->text(), QStringLiteral("EDU"));
    f->edNomeUsuario->setText(QStringLiteral("BiA"));
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Usuário já cadastrado.")});
    // His own name in another case is not a duplicate.
    f->edNomeUsuario->setText(QStringLiteral("Edu"));
    // Two rows match this name regardless of case, the user's own and that of excluded user 6. The
    // duplicate check has to skip both for the save to pass.
    EXPECT_NO_THROW(f->Confirma());
    EXPECT_EQ(valor(QStringLiteral("SELECT nmUsuario FROM evdUsuario WHERE cdUsuario = ") + novo), QStringLiteral("Edu"));
}

TEST_F(CadUsuario, AlteracaoNaoMostraASenhaEVaziaMantemAGuardada) {
    auto tela = abreTela();
    // Keeps the stored text itself, so the comparison after the save shows that the column was not
    // written again.
    const QString antes = valor(QStringLiteral("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 5"));
    ASSERT_TRUE(selecionaUsuario(*tela, QStringLiteral("5")));
    {
        // The block destroys the first form before the user is selected again and a second form
        // opened. The password field starts empty because the stored value cannot be shown, and
        // leaving it empty means no change.
        auto f = abreForm(*tela, QLatin1Char('A'));
        EXPECT_TRUE(f->edSenha->text().isEmpty());
        EXPECT_FALSE(f->edRepetirSenha->isVisibleTo(f.get()));
        f->edEmail->setText(QStringLiteral("bia@granja.br"));
        confirma(*tela, *f);
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(' ').toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 5")), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT nmUsuario || email FROM evdUsuario WHERE cdUsuario = 5")),
              QStringLiteral("Biabia@granja.br"));
    EXPECT_TRUE(entra(QStringLiteral("bia"), QStringLiteral("bia123")).aceito);
    // A typed password must be repeated, and then replaces the old one.
    ASSERT_TRUE(selecionaUsuario(*tela, QStringLiteral("5")));
    auto f = abreForm(*tela, QLatin1Char('A'));
    f->edSenha->setText(QStringLiteral("nova99"));
    // Typing a password is what brings up the repeat field. While that field is empty, the save
    // complains that it is required instead of reporting a mismatch.
    EXPECT_TRUE(f->edRepetirSenha->isVisibleTo(f.get()));
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens.value(0), QStringLiteral("O campo \"Repetir senha\" é obrigatório."));
    f->edRepetirSenha->setText(QStringLiteral("nova99"));
    confirma(*tela, *f);
    // Both logins are needed: the first shows that the new password was stored, the second that
    // the old one no longer works.
    EXPECT_TRUE(entra(QStringLiteral("bia"), QStringLiteral("nova99")).aceito);
    EXPECT_FALSE(entra(QStringLiteral("bia"), QStringLiteral("bia123")).aceito);
}

TEST_F(CadUsuario, ExclusaoDesativaEGuardaOsDireitosSuperUsuarioNaoSaiDaLista) {
    auto tela = abreTela();
    // Code 0 and excluded users are never listed.
    EXPECT_EQ(nomesDaLista(*tela), (QStringList{QStringLiteral("Bia"), QStringLiteral("Chefe")}));
    // A super user shows as such, with nothing to edit, and is never excluded.
    ASSERT_TRUE(selecionaUsuario(*tela, QStringLiteral("3")));
    // Reads the cell's display text through the model, since the column stores a code and only the
    // grid turns it into "Super".
    EXPECT_EQ(tela->gridDados->model()->index(tela->gridDados->currentIndex().row(),
                                              tela->qyDados->IndiceCampo(QStringLiteral("flStatus")))
                  .data()
                  .toString(),
              QStringLiteral("Super"));
    EXPECT_FALSE(tela->trHierarquia->isEnabled());
    EXPECT_EQ(tela->trHierarquia->topLevelItemCount(), 0);
    EXPECT_FALSE(tela->GradeHabilitada());
    mensagens.clear();
    // The handler is called directly so that its exception reaches EXPECT_THROW. Exceptions must
    // not travel through Qt's event handling, which a real click would involve.
    EXPECT_THROW(tela->spExcluir->OnClick(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não é possível excluir o Super Usuário!")});

    ASSERT_TRUE(selecionaUsuario(*tela, QStringLiteral("5")));
    EXPECT_NO_THROW(tela->spExcluir->OnClick());
    auto f = abreForm(*tela, QLatin1Char('E'));
    confirma(*tela, *f);
    EXPECT_EQ(valor(QStringLiteral("SELECT flAtivo FROM evdUsuario WHERE cdUsuario = 5")), QStringLiteral("N"));
    // Exclusion only turns flAtivo to "N". The row and all its rights stay, while the list and the
    // login stop accepting the user.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdAcessoUsuario WHERE cdUsuario = 5")),
              conta(QStringLiteral("SELECT COUNT(*) FROM evdItemAcesso")));
    EXPECT_EQ(nomesDaLista(*tela), QStringList{QStringLiteral("Chefe")});
    EXPECT_FALSE(entra(QStringLiteral("bia"), QStringLiteral("bia123")).aceito);
}

TEST_F(CadUsuario, ArvoreEGradeSoOferecemOsItensDaGranja) {
    auto tela = abreTela();
    ASSERT_TRUE(selecionaUsuario(*tela, QStringLiteral("5")));
    // Only items with children are nodes; the childless top-level item is nowhere.
    EXPECT_EQ(nosDaArvore(*tela), (QStringList{"MIREL", "Leitoas e lotes", "Financeiro"}));
    EXPECT_TRUE(tela->GradeHabilitada());
    // No node has been chosen yet, so this is the grid of root 1. Its children 10 and 20 have
    // children of their own and therefore carry the "[+]" sign.
    EXPECT_EQ(itensDaGrade(*tela), (QStringList{"[+] Leitoas e lotes", "[+] Financeiro"}));
    ASSERT_TRUE(selecionaNo(*tela, 10));
    // No ration sales, no super-user item, and no phase transfer out of the last lot phase.
    EXPECT_EQ(itensDaGrade(*tela), (QStringList{"Cadastro de Leitoa", "Transferência entre Fases"}));
    EXPECT_EQ(linhaDoItem(*tela, 12), -1);
    EXPECT_NE(linhaDoItem(*tela, 13), -1);
    // Goes through each node of the tree, so item 30 is shown to be missing from every grid and
    // not just from the first. The node's code is printed on failure.
    for (int no : {1, 10, 20}) {
        ASSERT_TRUE(selecionaNo(*tela, no));
        EXPECT_EQ(linhaDoItem(*tela, 30), -1) << no;
    }
    // A double click on a group row leads into its node.
    ASSERT_TRUE(selecionaNo(*tela, 1));
    tela->grPermissoesDblClick(linhaDoItem(*tela, 20));
    EXPECT_EQ(tela->trHierarquia->vdItemID(), 20);
    // Expand everything, then collapse below the first root.
    tela->trHierarquia->collapseAll();
    tela->spExpandeTreeViewClick();
    EXPECT_TRUE(tela->trHierarquia->topLevelItem(0)->child(0)->isExpanded());
}

TEST_F(CadUsuario, GrupoNegadoDesabilitaSuaGradeEEscondeOMenuNoLogin) {
    auto tela = abreTela();
    ASSERT_TRUE(selecionaUsuario(*tela, QStringLiteral("5")));
    ASSERT_TRUE(selecionaNo(*tela, 1));
    // Revoking the group row writes at once; its node's grid is then read-only.
    tela->GravaCheck(linhaDoItem(*tela, 20), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flPermissao FROM evdAcessoUsuario WHERE cdUsuario = 5 AND cdItemAcesso = 20")),
              QStringLiteral("N"));
    ASSERT_TRUE(selecionaNo(*tela, 20));
    EXPECT_FALSE(tela->GradeHabilitada());
    ASSERT_TRUE(selecionaNo(*tela, 1));
    // Grants the group again to show that its grid follows the right in both directions, then
    // revokes it once more because the login part below needs the denial.
    tela->GravaCheck(linhaDoItem(*tela, 20), QStringLiteral("S"));
    ASSERT_TRUE(selecionaNo(*tela, 20));
    EXPECT_TRUE(tela->GradeHabilitada());
    ASSERT_TRUE(selecionaNo(*tela, 1));
    tela->GravaCheck(linhaDoItem(*tela, 20), QStringLiteral("N"));

    // The next login of that user denies the menu entry the item names.
    ASSERT_TRUE(entra(QStringLiteral("bia"), QStringLiteral("bia123")).aceito);
    QStringList negados;
    QSqlQuery q = SelectAutorizacaoUsuario(con(), QStringLiteral("5"));
    while (q.next()) negados << q.value(0).toString().trimmed();
    negados.sort();
    // Item 20 is denied by the "N" just written, and item 14 because it is reserved for super
    // users, in spite of the right granted in SetUp. Item 21 under the denied group is not
    // reported separately. The names are sorted so that the query's order does not matter.
    EXPECT_EQ(negados, (QStringList{QStringLiteral("fmrFinanceiro"), QStringLiteral("item14")}));
}

TEST_F(CadUsuario, EntradaDeMenuNegadaNaTelaSomeNoProximoLogin) {
    using namespace BancoUsuariosTeste;
    // The login form asks for a farm, so farm 1 must exist and user 5 must be allowed on it before
    // the menu is opened.
    con().ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flCalendario, flNome1) "
                                        "VALUES (1, 'Granja Sol', 'G', 'M')"));
    PermissaoGranja(con(), 5, 1, true);
    // Opens a complete main menu, logs user 5 in and returns the form names of the entries that
    // are hidden. It runs once before and once after the right is revoked.
    auto escondidas = [&]() {
        TfmrMenu menu;
        menu.OnEncerrar = [] {};
        menu.show();
        // Handling one event can queue another, so several rounds are run before the login form is
        // expected to be open.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        // ASSERT_NE cannot be used here: it returns without a value, and this lambda returns a
        // list. The check is therefore followed by an explicit return, which also avoids using a
        // null pointer.
        EXPECT_NE(login, nullptr);
        if (!login) return QStringList{QStringLiteral("sem login")};
        login->ebUsuario->setText(QStringLiteral("bia"));
        login->ebSenha->setText(QStringLiteral("bia123"));
        EXPECT_TRUE(login->SelecionaGranja(QStringLiteral("1")));
        login->btConfirmarClick();
        // A login form that has gone is the sign of an accepted login. Any messages it raised are
        // printed to explain a failure.
        EXPECT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(QStringLiteral(" | ")).toStdString();
        QStringList r;
        // Only actions with a vdFormName property count. isVisible is the action's own flag, so
        // the menus need not be open for it to be read.
        for (QMenu* m : menu.findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (a->property("vdFormName").isValid() && !a->isVisible()) r << a->property("vdFormName").toString();
        menu.close();
        con().ExecutaComando(QStringLiteral("UPDATE evdUsuario SET flLogado = 'N'"));
        return r;
    };
    // The baseline: with the right granted the entry is not hidden, so the later result can only
    // come from the change made in between.
    EXPECT_FALSE(escondidas().contains(QStringLiteral("fmrFinanceiro")));
    {
        auto tela = abreTela();
        ASSERT_TRUE(selecionaUsuario(*tela, QStringLiteral("5")));
        ASSERT_TRUE(selecionaNo(*tela, 1));
        tela->GravaCheck(linhaDoItem(*tela, 20), QStringLiteral("N"));
    }
    EXPECT_TRUE(escondidas().contains(QStringLiteral("fmrFinanceiro")));
}

TEST_F(CadUsuario, ListagemCompletaMostraArvoreSoDosUsuariosNormais) {
    // Prints through the real filter window, 0 being the short listing and 1 the complete one. The
    // preview hook is replaced to keep the document, and the texts of its pages are joined in page
    // order, so a position in the list stands for the place in print.
    auto imprime = [&](int tipo) {
        TfvdFiltroRelUsuario janela(nullptr, &con());
        janela.rgTipoRelatorio->SetItemIndex(tipo);
        TDocumentoRelatorio doc;
        janela.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        janela.Imprime(true);
        QStringList textos;
        for (int p = 0; p < doc.NumPaginas(); ++p) textos << doc.Textos(p);
        return textos;
    };
    const QStringList resumido = imprime(0);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(resumido.contains(QStringLiteral("Bia")));
    EXPECT_TRUE(resumido.contains(QStringLiteral("Super")));
    EXPECT_FALSE(resumido.contains(QStringLiteral("Admin")));
    EXPECT_FALSE(resumido.contains(QStringLiteral("Edu")));
    EXPECT_FALSE(resumido.contains(QStringLiteral("Contas")));

    con().ExecutaComando(QStringLiteral("UPDATE evdAcessoUsuario SET flPermissao = 'N' WHERE cdUsuario = 5 AND cdItemAcesso = 21"));
    ConcedeTodosAcessos(con(), QStringLiteral("3"));  // rows of a super user are not printed
    const QStringList completo = imprime(1);
    // The users print in name order, which makes everything between these two positions belong to
    // user 5.
    const int bia = completo.indexOf(QStringLiteral("Bia")), chefe = completo.indexOf(QStringLiteral("Chefe"));
    ASSERT_GE(bia, 0);
    ASSERT_GT(chefe, bia);
    const int contas = completo.indexOf(QStringLiteral("Contas"));
    EXPECT_GT(contas, bia);
    EXPECT_LT(contas, chefe);
    // User 3 now has rights rows too, so a listing that also printed a super user's tree would
    // show this item twice.
    EXPECT_EQ(completo.count(QStringLiteral("Contas")), 1);
    // Its check shows the denial, a granted item's the grant; item texts use the farm's words.
    EXPECT_EQ(completo.value(contas + 1), QStringLiteral("[  ]"));
    // The check mark is expected as the very next text after its item. If the item were missing,
    // indexOf would give -1 and the comparison would fall on the first text of the report.
    EXPECT_EQ(completo.value(completo.indexOf(QStringLiteral("Cadastro de Leitoa")) + 1), QStringLiteral("[X]"));
}

}  // namespace
