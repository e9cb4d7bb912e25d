// Run-time translation: the lookup chain over our language file, the texts never looked
// up, the punctuation restored, the audit files, idiomas.ini and the language number.
#include "core/app/vdAplicacao.h"
#include "core/text/ArquivoTraducao.h"
#include "core/text/ControleTraducao.h"
#include "core/widgets/TraducaoPrograma.h"
#include "core/text/Traduz.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"
#include "support/RestauraAplicacao.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// AJUDA stands under two languages so that reading the wrong section would show. The keys cover an
// id, a text with blanks and a text with underscores. In LINHAS the file itself holds a backslash
// and an r, not a carriage return.
const char* const kArquivoEspanhol =
    "# test language file\n"
    "[PT]\n"
    "AJUDA\tAjuda\n"
    "[SP]\n"
    "AJUDA\tAyuda\n"
    "FORM1_BTSALVAR\tGuardar (id)\n"
    "CONFIRMA A EXCLUSAO\t¿Confirma la exclusión\n"
    "NOVO_REGISTRO\tNuevo registro\n"
    "CAMPO OBRIGATORIO\tCampo obligatorio\n"
    "SALVAR_DADOS\tGuardar datos\n"
    "ATENCAO\tAtención\n"
    "ACAO\tAcción\n"
    "LINHAS\tUno\\rDos\\\\tres\n"
    "SALVAR\tGuardar\n";

// The file has a name of its own and is passed by path, so these tests do not depend on which
// language file the program would choose. The path is taken from ambiente, whose folder must
// outlive the controllers.
struct TraducaoTest : ::testing::Test {
    TAmbienteTeste ambiente;
    QString arquivo;
    TraducaoTest() {
        ambiente.EscreveArquivo(QStringLiteral("idiomas-teste.txt"), QString::fromUtf8(kArquivoEspanhol));
        arquivo = ambiente.Arquivo(QStringLiteral("idiomas-teste.txt"));
    }
    // Gives a new controller that the caller owns. When it is destroyed matters, because its end
    // writes files.
    std::unique_ptr<TControlerTraducao> Espanhol() {
        return std::make_unique<TControlerTraducao>(TFabricaIdioma::GetInstance(TipoIdioma::SP), arquivo);
    }
};

struct CasoTraducao {
    const char* texto;
    const char* id;
    const char* esperado;
};

}  // namespace

TEST_F(TraducaoTest, LookupChainTriesIdKeyUnderscoresAndKeyWithoutFinalPunctuation) {
    auto t = Espanhol();
    // With translation off Executar returns its input, and the row without a translation would
    // then pass for the wrong reason.
    ASSERT_TRUE(t->MultiLinguagem());
    // For "Campo obrigatório!" the file has only CAMPO OBRIGATORIO, so the mark is left out of the
    // search and put back on the result. "Salvar dados." needs both steps: SALVAR_DADOS is found
    // and the full stop returns, giving "Guardar datos.".
    const CasoTraducao casos[] = {
        {"Salvar", "Form1_btSalvar", "Guardar (id)"},         // by id (upper-cased)
        {"Atenção", "FormX_lbNada", "Atención"},              // id unknown: the text's key
        {"Confirma a exclusão", "", "¿Confirma la exclusión"},  // key, accents folded
        {"Confirma a exclusão?", "", "¿Confirma la exclusión?"},
        {"Novo registro", "", "Nuevo registro"},              // key with "_" for blanks
        {"Campo obrigatório!", "", "Campo obligatorio!"},     // without the final mark, mark restored
        {"Salvar dados.", "", "Guardar datos."},              // without the mark and with "_"
        {"  &Ação ", "", "Acción"},                           // "&" dropped, trimmed
        {"Linhas", "", "Uno\rDos\\tres"},                     // escapes of the file
        {"Texto sem tradução", "", "Texto sem tradução"},     // nothing found: unchanged
        {"Atenção:", "", "Atención:"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(t->Executar(QString::fromUtf8(c.texto), QString::fromUtf8(c.id)).toStdString(), c.esperado) << c.texto;
}

TEST_F(TraducaoTest, NumbersDatesAndMarksAreNeverLookedUp) {
    QStringList consultas;
    // A function takes the place of the file and notes each key. Since it answers any key with the
    // same word, a text that comes back unchanged was not translated.
    TControlerTraducao t(TFabricaIdioma::GetInstance(TipoIdioma::SP), [&](const QString& chave) {
        consultas << chave;
        return QStringLiteral("TRADUZIDO");
    });
    ASSERT_TRUE(t.MultiLinguagem());
    // Starting the controller looks up a key of its own, which must not count as a lookup of the
    // texts below.
    consultas.clear();
    // " 7 " must come back with its blanks, so a skipped text is returned as given, whereas a
    // translated one is trimmed.
    for (const char* texto : {"12,5", "1.5", "10", "-3", "25/12/2020", "01/02/21", "-", "%", "/", "-->", " 7 "}) {
        EXPECT_EQ(t.Executar(QString::fromUtf8(texto), {}), QString::fromUtf8(texto)) << texto;
    }
    EXPECT_TRUE(consultas.isEmpty()) << consultas.join(',').toStdString();
    // An ordinary text and an impossible date are looked up.
    EXPECT_EQ(t.Executar(QStringLiteral("Total"), {}), QStringLiteral("TRADUZIDO"));
    // It has the shape of a date, but February has no day 31, so it is treated as ordinary text.
    EXPECT_EQ(t.Executar(QStringLiteral("31/02/2020"), {}), QStringLiteral("TRADUZIDO"));
}

// The key FECHAR always has a translation here, so the result shows whether the chain went on
// after the id's answer.
TEST_F(TraducaoTest, NotFoundAnswersOfTheIdDecideWhetherTheKeyIsTried) {
    struct Caso {
        QString respostaId;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("-2"), QStringLiteral("Cerrar")},  // "-2" still lets the key be tried
        {QStringLiteral(""), QStringLiteral("Cerrar")},
        {QStringLiteral("0"), QStringLiteral("Fechar")},   // "0" and "-1" stop the chain
        {QStringLiteral("-1"), QStringLiteral("Fechar")},
    };
    for (const Caso& c : casos) {
        // AJUDA needs a real answer, or translation would stay off and each row would give
        // "Fechar". With "0" for FORM_BTFECHAR the chain ends and "Fechar" stays; with an empty
        // answer FECHAR is asked next and gives "Cerrar".
        TControlerTraducao t(TFabricaIdioma::GetInstance(TipoIdioma::SP), [&](const QString& chave) {
            if (chave == QLatin1String("AJUDA")) return QStringLiteral("Ayuda");
            if (chave == QLatin1String("FORM_BTFECHAR")) return c.respostaId;
            if (chave == QLatin1String("FECHAR")) return QStringLiteral("Cerrar");
            return QString();
        });
        EXPECT_EQ(t.Executar(QStringLiteral("Fechar"), QStringLiteral("Form_btFechar")), c.esperado)
            << c.respostaId.toStdString();
    }
}

TEST_F(TraducaoTest, TranslationStaysOffForPortugueseMissingFileOrLanguageNotInFile) {
    // The file does have a [PT] section, yet it is not used: Portuguese is the language the texts
    // are written in.
    TControlerTraducao pt(TFabricaIdioma::GetInstance(TipoIdioma::PT), arquivo);
    EXPECT_FALSE(pt.DeveTraduzir());
    EXPECT_FALSE(pt.MultiLinguagem());
    EXPECT_EQ(pt.Executar(QStringLiteral("Atenção"), {}), QStringLiteral("Atenção"));

    TControlerTraducao semArquivo(TFabricaIdioma::GetInstance(TipoIdioma::SP), ambiente.Arquivo("nao-existe.txt"));
    EXPECT_FALSE(semArquivo.DeveTraduzir());
    EXPECT_FALSE(semArquivo.MultiLinguagem());

    // The file has no [EN] section: "AJUDA" answers "0" and translation stays off.
    TControlerTraducao ingles(TFabricaIdioma::GetInstance(TipoIdioma::EN), arquivo);
    // An English controller changes the default locale of the program when it is built, so it is
    // put back for the other tests.
    ingles.Restaurar();
    EXPECT_FALSE(ingles.MultiLinguagem());
    EXPECT_EQ(ingles.Executar(QStringLiteral("Atenção"), {}), QStringLiteral("Atenção"));
}

TEST_F(TraducaoTest, AuditModeMarksFoundTextsAndRecordsTheOthers) {
    // Must be in the ini before the controller is built, since the tests below that do not write
    // it get no audit.
    GravaIniSistema(QStringLiteral("Config"), QStringLiteral("VerificaTraducao"), QStringLiteral("s"));
    {
        // The block ends the controller's life on purpose: its destruction writes the audit files
        // that are read afterwards.
        auto t = Espanhol();
        ASSERT_TRUE(t->AuditarTraducao());
        // In this mode the final "!" is not restored; "_(OK)" follows the bare translation.
        EXPECT_EQ(t->Executar(QStringLiteral("Campo obrigatório!"), {}), QStringLiteral("Campo obligatorio_(OK)"));
        EXPECT_EQ(t->Executar(QStringLiteral("Texto sem tradução"), {}), QStringLiteral("Texto sem tradução"));
        EXPECT_EQ(t->Executar(QStringLiteral("Texto sem tradução"), {}), QStringLiteral("Texto sem tradução"));
        // The comma in the text and the blank in the id are there for the checks on the table
        // files below.
        EXPECT_EQ(t->Executar(QStringLiteral("Um, dois"), QStringLiteral("Form_lb Um")), QStringLiteral("Um, dois"));
        EXPECT_EQ(t->Executar(QStringLiteral("   "), {}), QStringLiteral("   "));
        // Five calls leave two records: one text was found, one was repeated and one was blank.
        EXPECT_EQ(t->TextosNaoTraduzidos().size(), 2);  // blank texts and repeats are not recorded
    }
    // The log keeps the order in which the texts were first asked for, with an empty ID when none
    // was given.
    const QStringList log = ambiente.LeArquivo("LogTraducoes.txt").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(log, QStringList({QStringLiteral("ID=,TextoOriginal=\"Texto sem tradução\"; "
                                               "TextoPesquisa=\"TEXTO SEM TRADUCAO\"=Traducao=???"),
                                QStringLiteral("ID=Form_lb Um,TextoOriginal=\"Um, dois\"; "
                                               "TextoPesquisa=\"UM, DOIS\"=Traducao=???")}));

    const QStringList ordenado =
        ambiente.LeArquivo("todosOsTextosOrdenado.txt").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_TRUE(ordenado.contains(QStringLiteral("      FORM_LB UM, \"Um, dois\"")));  // a comma in the key: the id
    // The whole file is sorted without regard to case, heading included. Since the entries start
    // with blanks they come before "STRINGTABLE {", which is why that line is only looked for and
    // not expected first.
    EXPECT_TRUE(std::is_sorted(ordenado.begin(), ordenado.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));
    EXPECT_TRUE(ordenado.contains(QStringLiteral("      TEXTO_SEM_TRADUCAO, \"Texto sem tradução\"")));
    EXPECT_TRUE(ordenado.contains(QStringLiteral("STRINGTABLE {")));
    // The unsorted file keeps its heading on top and the texts in request order, and a repeated
    // text appears once.
    const QStringList todos = ambiente.LeArquivo("todosOsTextos.txt").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(todos.value(0), QStringLiteral("STRINGTABLE {"));
    EXPECT_EQ(todos.value(1), QStringLiteral("      TEXTO_SEM_TRADUCAO, \"Texto sem tradução\""));
    EXPECT_EQ(todos.count(QStringLiteral("      TEXTO_SEM_TRADUCAO, \"Texto sem tradução\"")), 1);
}

TEST_F(TraducaoTest, WithoutAuditNoAuditFileIsWritten) {
    { Espanhol()->Executar(QStringLiteral("Texto sem tradução"), {}); }
    // The temporary controller is already destroyed at the end of the statement above, so its
    // files would exist by now.
    EXPECT_FALSE(QFile::exists(ambiente.Arquivo("LogTraducoes.txt")));
    EXPECT_FALSE(QFile::exists(ambiente.Arquivo("todosOsTextos.txt")));
}

TEST_F(TraducaoTest, EndingAlwaysWritesTheElevenLanguageLines) {
    { TControlerTraducao t(TFabricaIdioma::GetInstance(TipoIdioma::PT), arquivo); }
    // Written even for Portuguese, where nothing is translated. A line's position equals its
    // language number, so the eleven lines run from 0 to 10.
    const QStringList linhas = ambiente.LeArquivo("idiomas.ini").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 11);
    EXPECT_EQ(linhas.first(), QStringLiteral("0 - Português (PT)"));
    EXPECT_EQ(linhas.at(2), QStringLiteral("2 - Español (SP)"));
    EXPECT_EQ(linhas.last(), QStringLiteral("10 - Español (CO)"));
}

TEST_F(TraducaoTest, LanguageNumberComesFromSistemaIni) {
    // Without the setting in the ini the number is "0", Portuguese.
    EXPECT_EQ(GetIdiomaConfigurado(), QStringLiteral("0"));
    // 10 is the last valid number. 11, -1, letters and an empty value fall back to Portuguese
    // instead of failing.
    const std::pair<const char*, TipoIdioma> casos[] = {
        {"0", TipoIdioma::PT}, {"2", TipoIdioma::SP}, {"4", TipoIdioma::PL}, {"10", TipoIdioma::ES_CO},
        {"abc", TipoIdioma::PT}, {"11", TipoIdioma::PT}, {"-1", TipoIdioma::PT}, {"", TipoIdioma::PT}};
    for (const auto& [valor, tipo] : casos) EXPECT_EQ(GetTipoIdioma(QString::fromLatin1(valor)), tipo) << valor;

    // The configured controller uses the data folder's language file when there is one.
    GravaIniSistema(QStringLiteral("Config"), QStringLiteral("Idioma"), QStringLiteral("2"));
    ambiente.EscreveArquivo(QStringLiteral("Linguagem.txt"), QString::fromUtf8(kArquivoEspanhol));
    // Built without arguments, it takes the language from the ini and the file from the folder, so
    // both had to be written first.
    TControlerTraducao t;
    EXPECT_EQ(t.Idioma()->Sigla(), QStringLiteral("SP"));
    EXPECT_EQ(t.GetFlag(), QStringLiteral("2"));
    EXPECT_EQ(t.Executar(QStringLiteral("Atenção"), {}), QStringLiteral("Atención"));
}

TEST_F(TraducaoTest, EnglishAndPolishAdjustLocaleAndCharset) {
    // The controller changes the default locale of the whole program, so the value before it is
    // kept to compare after Restaurar.
    const QLocale antes = QLocale();
    {
        TControlerTraducao en(TFabricaIdioma::GetInstance(TipoIdioma::EN), arquivo);
        EXPECT_EQ(QLocale().language(), QLocale::English);
        // Called before the destructor, so the check shows that Restaurar itself brings the locale
        // back.
        en.Restaurar();
        EXPECT_EQ(QLocale(), antes);
    }
    // The shared test file has no [PL] section, and without one translation would not start.
    ambiente.EscreveArquivo(QStringLiteral("pl.txt"), QStringLiteral("[PL]\nAJUDA\tPomoc\n"));
    TControlerTraducao pl(TFabricaIdioma::GetInstance(TipoIdioma::PL), ambiente.Arquivo("pl.txt"));
    EXPECT_EQ(pl.Charset(), 238);
    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    pl.Restaurar();
    EXPECT_EQ(QLocale(), antes);
}

TEST(EliminarCaracteres, FoldsAccentsDropsAmpersandAndTrims) {
    // Folding has exceptions: "ü" becomes "u", but "Ü" and "ñ" stay, so keys in the language file
    // must keep those two. Ordinal signs and the raised 2 become plain characters. In "&Fechar"
    // the surrounding tab, blank and line break go together with the ampersand.
    const std::pair<const char*, const char*> casos[] = {
        {"Ação", "Acao"},          {"ÁÉÍÓÚ àèìòù âêîôû ãõ Çç", "AEIOU aeiou aeiou ao Cc"},
        {" \t&Fechar\r\n", "Fechar"}, {"1ª nº m²", "1a no m2"},
        {"Ü ü ñ", "Ü u ñ"},         {"", ""},
    };
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(EliminarCaracteres(QString::fromUtf8(entrada)).toStdString(), saida) << entrada;
    // Each blank gives one underscore, so two blanks in a text need two underscores in its key.
    EXPECT_EQ(SubstituiEspacosEmBranco(QStringLiteral("A B  C")), QStringLiteral("A_B__C"));
}

TEST(ArquivoTraducao, ReadsOnlyTheChosenLanguageAndKeysInAnyCase) {
    TArquivoTraducao a;
    // Of the [sp] lines just one counts: "sem tab" has no separator and the next has no key. The
    // text also starts with a byte order mark, ends its lines with CR LF and has its section name
    // in small letters, and still loads.
    a.CarregaTexto(QStringLiteral("\xFEFF# c\r\n[sp]\r\nChave Um\tUno\r\nsem tab\r\n\tsem chave\r\n[EN]\r\nCHAVE UM\tOne\r\n"),
                   QStringLiteral("SP"));
    EXPECT_TRUE(a.PossuiIdioma());
    EXPECT_EQ(a.Quantidade(), 1);
    EXPECT_EQ(a.PegaTxtId(QStringLiteral("CHAVE UM")), QStringLiteral("Uno"));
    EXPECT_EQ(a.PegaTxtId(QStringLiteral("chave um")), QStringLiteral("Uno"));
    EXPECT_EQ(a.PegaTxtId(QStringLiteral("OUTRA")), QString());
    // Loads a language that has no section. Any key then gives "0", unlike the empty answer for a
    // key missing from a loaded language, and "0" stops the lookup chain.
    a.CarregaTexto(QStringLiteral("[EN]\nX\tY\n"), QStringLiteral("FR"));
    EXPECT_EQ(a.PegaTxtId(QStringLiteral("X")), QStringLiteral("0"));
    // Holds a backslash, a line break and a tab. The file uses line ends and tabs as separators,
    // so a value can carry them only in escaped form.
    const QString valor = QStringLiteral("a\\b\r\nc\td");
    EXPECT_EQ(TArquivoTraducao::DesfazEscapes(TArquivoTraducao::FazEscapes(valor)), valor);
}

TEST(ArquivoTraducao, ShippedFileHasTheSpanishSection) {
    TAmbienteTeste ambiente;
    // No path is given and no language file is written to the test folder, so the controller has
    // to find the shipped one; the assertion prints the name it chose.
    TControlerTraducao t(TFabricaIdioma::GetInstance(TipoIdioma::SP));
    ASSERT_TRUE(t.MultiLinguagem()) << t.GetNomeArquivo().toStdString();
    // Looked up as FECHAR; the ampersand in the answer comes from the file.
    EXPECT_EQ(t.Executar(QStringLiteral("Fech&ar"), {}), QStringLiteral("Cerr&ar"));
    EXPECT_EQ(t.Executar(QStringLiteral("O campo \"%p\" é obrigatório."), QStringLiteral("uvdConst_msg_eCampoObrigatorio")),
              QStringLiteral("El campo \"%p\" es obligatorio."));
}

TEST(Traduz, IsTheTextItselfUntilTheControllerIsStarted) {
    // Declared before ambiente, so it is destroyed after it, and what IniciaTraducao set in the
    // application is undone last.
    const TRestauraAplicacao restaura;  // whatever way the test ends
    TAmbienteTeste ambiente;
    EXPECT_EQ(Traduz(QStringLiteral("Atenção"), QStringLiteral("x")), QStringLiteral("Atenção"));
    GravaIniSistema(QStringLiteral("Config"), QStringLiteral("Idioma"), QStringLiteral("2"));
    IniciaTraducao();
    EXPECT_TRUE(vdAplicacao.GetMultiLanguage());
    EXPECT_EQ(vdAplicacao.OnFlagIdioma(), QStringLiteral("2"));
    EXPECT_EQ(Traduz(QStringLiteral("Atenção")), QStringLiteral("Atención"));
    FinalizaTraducao();
    // The same call as above gives Portuguese again, so FinalizaTraducao must detach the
    // controller and not just write its files.
    EXPECT_EQ(Traduz(QStringLiteral("Atenção")), QStringLiteral("Atenção"));
    EXPECT_TRUE(QFile::exists(ambiente.Arquivo("idiomas.ini")));
}

namespace {

// One translation entry for all code: a hook that finds nothing (an empty answer) leaves
// the text as written, and the id reaches the hook.
TEST(Traduz, EmptyAnswerOfTheHookKeepsTheText) {
    QString chaveVista;
    // Captures a local by reference, so the hook must be cleared before the test ends.
    vdAplicacao.OnTraduzTexto = [&](const QString& texto, const QString& chave, QString& resultado) {
        chaveVista = chave;
        resultado = texto == QStringLiteral("Sim") ? QStringLiteral("Sí") : QString();
    };
    EXPECT_EQ(Traduz(QStringLiteral("Sim"), QStringLiteral("ID_SIM")), QStringLiteral("Sí"));
    EXPECT_EQ(chaveVista, QStringLiteral("ID_SIM"));
    // No id is given, and the hook answers with an empty text that Traduz must not pass on.
    EXPECT_EQ(Traduz(QStringLiteral("Não")), QStringLiteral("Não"));
    vdAplicacao.OnTraduzTexto = nullptr;
    EXPECT_EQ(Traduz(QStringLiteral("Sim")), QStringLiteral("Sim"));
}

}  // namespace
