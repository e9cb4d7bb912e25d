// Reads one Access file for the conversion and writes what it read to its standard output:
//   mirel_leitor_access <file> --tabelas     the file's tables
//   mirel_leitor_access <file> <table>       one table, fields and rows
// in the stream of LeitorAccessProcesso.h. A refusal (a missing file or table) goes to the
// standard error with exit code 2; a damaged page may crash or hang the library, which ends this
// process alone.
#include "core/util/Excecoes.h"
#include "maintenance/conversao/LeitorAccessProcesso.h"
#include "maintenance/conversao/LeitorMdb.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QFile erro;
    erro.open(stderr, QIODevice::WriteOnly);
    if (args.size() != 3) {
        erro.write("uso: mirel_leitor_access <arquivo> --tabelas | <tabela>\n");
        return 2;
    }
    try {
        const std::unique_ptr<TLeitorAccess> leitor = AbreLeitorMdb(args[1]);
        const QByteArray dados = args[2] == QLatin1String("--tabelas") ? SerializaTabelasAccess(leitor->Tabelas())
                                                                       : SerializaTabelaAccess(leitor->LeTabela(args[2]));
        QFile saida;
        if (!saida.open(stdout, QIODevice::WriteOnly) || saida.write(dados) != dados.size()) return 3;
        saida.flush();
        return 0;
    } catch (const std::exception& e) {
        erro.write(MensagemDaExcecao(e).toUtf8() + '\n');
        return 2;
    }
}
