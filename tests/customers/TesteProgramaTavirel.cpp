// The cooperative Tavirel's main window in the started program (form.custom names it), on the
// database and farm its first start made: closing the program leaves the weekly files in the
// cooperative's folder, or warns once when the folder is missing.
#include "customers/tavirel/forms/TfcusTavirelMenu.h"

#include "core/db/vdConnection.h"
#include "core/util/Win1252.h"
#include "tests/programs/ProgramaTeste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Both tests run the program with the same form.custom, while Sistema.ini is left to each test
// because the folder differs. Each calls pastaTavirel before ExecutaAposPrimeiraExecucao, so the
// setting is on disk when the program runs.
class ProgramaTavirel : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        ProgramaTeste::TProgramaIniciado::SetUp();
        // A line pairs the product's form with its replacement, separated by ';'. The first test
        // checks the pairing through the class of the menu it receives.
        amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrMenu;fcusTavirelMenu\r\n"));
    }
    // The path goes into the file exactly as given. One test passes it without a trailing slash
    // and the other with one, and the warning text then shows that slash.
    void pastaTavirel(const QString& pasta) {
        amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QStringLiteral("[Tavirel]\r\nPasta=") + pasta + QStringLiteral("\r\n"));
    }
};

TEST_F(ProgramaTavirel, FecharOProgramaGravaOsArquivosDaSemana) {
    QTemporaryDir pasta;
    pastaTavirel(pasta.path());
    // Read once, so the rows inserted and the values expected count from the same day.
    const QDate hoje = QDate::currentDate();
    QString granja;
    bool menuTavirel = false;
    // The menu and the connection are used only inside this callback; granja and menuTavirel carry
    // their results out. The files are written on closing, so they are read after this call
    // returns.
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        menuTavirel = qobject_cast<TfcusTavirelMenu*>(&menu) != nullptr;
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString e = vdAplicacao.GetEmpresa();
        QSqlQuery q = c.Executa(QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = ") + e);
        if (q.next()) granja = q.value(0).toString();
        // Gives a quoted ISO date for the SQL: with today at 2024-03-20, dia(-10) is '2024-03-10'.
        const auto dia = [&](int dias) { return QLatin1Char('\'') + hoje.addDays(dias).toString(Qt::ISODate) + QLatin1Char('\''); };
        // The statements run in this order, the lot and the vaccine before the rows that use their
        // codes. The two notes share a date, and 99002 goes in before 99001, so the expected
        // "PRIMEIRA - ÚLTIMA" cannot come from insertion order.
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (99001, %1, 'CRECHE 7', '4')").arg(e),
                 QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, flSituacao) VALUES (99001, 'CIRCOVÍRUS', 'V', 'A')"),
                 QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, cdLote, flTipo, dtMovimentacao, qtAnimais, Peso, "
                                "dtNascimento) VALUES (99001, %1, 4, 99001, 'D', %2, 30, 180, %3)")
                     .arg(e, dia(-10), dia(-30)),
                 QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, "
                                "qtVacina, cdFase, cdLote) VALUES (99001, %1, 99001, %2, 'U', -12, 4, 99001)")
                     .arg(e, dia(-5)),
                 QStringLiteral("INSERT INTO emrInfoAdicional (cdInfoAdicional, cdEmpresa, cdFase, cdLote, dtInfoAdicional, informacao) "
                                "VALUES (99002, %1, 4, 99001, %2, 'ÚLTIMA')")
                     .arg(e, dia(-5)),
                 QStringLiteral("INSERT INTO emrInfoAdicional (cdInfoAdicional, cdEmpresa, cdFase, cdLote, dtInfoAdicional, informacao) "
                                "VALUES (99001, %1, 4, 99001, %2, 'PRIMEIRA')")
                     .arg(e, dia(-5)),
             })
            c.ExecutaComando(sql);
    });
    EXPECT_TRUE(menuTavirel);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // the farm has no sale, weaning nor nursery exit: only CONSUMO, named for an installation outside the cooperative's table
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("CONSUMO_0000.TXT")});
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("CONSUMO_0000.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // The final line break is cut first; otherwise split would add an empty third element after
    // the header and the row.
    const QStringList linhas = DecodificaWin1252(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 2) << DecodificaWin1252(bytes).toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Empresa;Semana;DataInicial;DataFinal;nmLote;nmVacina;dtLancamento;Idade;qtVacina;Motivo"));
    const QStringList campos = linhas[1].split(QLatin1Char(';'));
    ASSERT_EQ(campos.size(), 10) << linhas[1].toStdString();
    EXPECT_EQ(campos[0], granja);
    const QDate lancamento = hoje.addDays(-5);
    // Age is 25,0 because birth was 30 days ago and the vaccination 5 days ago. The stored -12
    // comes out as 12,0, and the two notes are joined into one reason.
    EXPECT_EQ(campos.mid(4), (QStringList{QStringLiteral("CRECHE 7"), QStringLiteral("CIRCOVÍRUS"),
                                          lancamento.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("25,0"), QStringLiteral("12,0"),
                                          QStringLiteral("PRIMEIRA - ÚLTIMA")}));
    // the week of the day: seven days around it, numbered "WW/YYYY"
    const QDate inicio = QDate::fromString(campos[2], QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(campos[3], QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d{4}$")).match(campos[1]).hasMatch()) << campos[1].toStdString();
    // daysTo leaves out the starting day, so 6 means seven days inclusive. An unreadable date
    // would give 0 and fail here.
    EXPECT_EQ(inicio.daysTo(fim), 6) << campos[2].toStdString() << " " << campos[3].toStdString();
    EXPECT_TRUE(inicio <= lancamento && lancamento <= fim) << campos[2].toStdString();
}

TEST_F(ProgramaTavirel, SemAPastaAvisaUmaVezENadaGrava) {
    QTemporaryDir base;
    // The subfolder is named but not created, inside a fresh temporary folder, so it is certain to
    // be missing.
    const QString pasta = QDir(base.path()).filePath(QStringLiteral("VANDOREL")) + QLatin1Char('/');
    pastaTavirel(pasta);
    // Messages from the start are dropped here, leaving those raised afterwards, while the program
    // closes. Comparing the whole list then proves a single warning.
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) { mensagens.clear(); });
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O diretório\r\n") + pasta + QStringLiteral("\r\nnão existe, os arquivos não serão gerados.")});
    // Neither the missing folder nor a loose file may appear. Without NoDotAndDotDot the "." and
    // ".." entries would keep the list from being empty.
    EXPECT_TRUE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
