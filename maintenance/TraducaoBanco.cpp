#include "maintenance/TraducaoBanco.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/Versao.h"

#include <QFileInfo>
#include <utility>
#include <vector>

TQuillet::TQuillet(IIdiomaPtr idioma, const QString& arquivo) : TControlerTraducao(std::move(idioma), arquivo) {
    CarregaTraducoes();
}

bool TQuillet::DeveTraduzir() const { return QFileInfo::exists(GetNomeArquivo()); }

namespace {

QString mensagem(const std::exception& e) {
    if (const auto* b = dynamic_cast<const EvdErro*>(&e)) return b->Mensagem();
    return QString::fromUtf8(e.what());
}

void escreve(TvdConnection& c, const QString& tabela, const QString& campo, const QString& valor, const QString& chave,
             const QString& valorChave) {
    TvdQuery q(&c);
    vdCustomSQL.SQLUpdate(q, tabela, {{campo, valor}}, {{chave, valorChave}});
}

void escreve(TvdConnection& c, const QString& tabela, const QString& campo, const QString& texto, const QString& chave, int codigo) {
    escreve(c, tabela, campo, TextoSQL(texto), chave, QString::number(codigo));
}

struct TNumerado {
    const char* prefixo;
    const char* tabela;
    int largura;
    int primeiro, ultimo;
    const char* campo;
    const char* chave;
};

const TNumerado kNumerados[] = {
    {"CONTA", "evdConta", 30, 0, 16, "nmConta", "cdConta"},
    {"CAUSA", "emrCausa", 60, 1, 42, "nmCausa", "cdCausa"},
    {"GRUPOCONTA", "evdGrupoConta", 30, 1, 18, "nmGrupoConta", "cdGrupoConta"},
    {"CICLO", "emrEstoqueMatrizSituacaoIdeal", 50, 0, 7, "Ciclo", "cdEstoqueMatrizSituacaoIdeal"},
    {"TAREFA", "emrTarefaPlanilhaTrabalho", 60, 1, 13, "nmTarefa", "cdTarefaPlanilhaTrabalho"},
    {"UNIDADE", "emrUnidade", 30, 1, 6, "nmUnidade", "cdUnidade"},
};

void traduzNumerados(TvdConnection& c, TControlerTraducao& t, const TNumerado& n, const TLogTraducao& log) {
    const QString prefixo = QString::fromLatin1(n.prefixo);
    try {
        for (int i = n.primeiro; i <= n.ultimo; ++i) {
            const QString chave = prefixo + QLatin1Char('_') + QString::number(i).rightJustified(2, QLatin1Char('0'));
            const QString texto = t.Executar(prefixo, chave);
            if (texto.isEmpty() || texto == prefixo) continue;
            QString valor;
            if (prefixo == QLatin1String("CICLO"))
                valor = (i == 7 ? QStringLiteral("> ") : QString()) + texto + QLatin1Char(' ') + QString::number(i);
            else
                valor = texto.left(n.largura);
            escreve(c, QString::fromLatin1(n.tabela), QString::fromLatin1(n.campo), valor, QString::fromLatin1(n.chave), i);
            log(prefixo + QLatin1Char(' ') + QString::number(i) + QStringLiteral(": ") + texto);
        }
    } catch (const std::exception& e) {
        log(prefixo + QStringLiteral(": ") + mensagem(e));
    }
}

// Each row's name looked up by its own text; a translation longer than the column is cut
// one short of it.
void traduzPorTexto(TvdConnection& c, TControlerTraducao& t, const QString& tabela, const QString& chave, int largura,
                    const QString& campo, const TLogTraducao& log) {
    try {
        TvdQuery q(&c);
        q.SQL() << QStringLiteral("SELECT ") + chave + QStringLiteral(", ") + campo + QStringLiteral(" FROM ") + tabela +
                       QStringLiteral(" WHERE ") + campo + QStringLiteral(" IS NOT NULL");
        q.Open();
        std::vector<std::pair<qint64, QString>> linhas;
        for (q.First(); !q.Eof(); q.Next()) linhas.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
        for (const auto& [codigo, nome] : linhas) {
            if (nome.isEmpty()) continue;
            QString texto = t.Executar(nome, QString());
            if (texto.size() > largura) texto = texto.left(largura - 1);
            if (texto.isEmpty() || texto.compare(nome, Qt::CaseInsensitive) == 0) continue;
            escreve(c, tabela, campo, TextoSQL(texto), chave, QString::number(codigo));
        }
    } catch (const std::exception& e) {
        log(tabela + QStringLiteral(": ") + mensagem(e));
    }
}

// The first occurrence (letter case counts) of `de` in each description becomes `para`.
void substituiTexto(TvdConnection& c, const QString& de, const QString& para) {
    TvdQuery q(&c);
    q.SQL() << QStringLiteral("SELECT DISTINCT descricao FROM evdConfigIntervalo WHERE descricao IS NOT NULL");
    q.Open();
    QStringList textos;
    for (q.First(); !q.Eof(); q.Next()) textos << q.Fields(0).AsString();
    for (const QString& antigo : textos) {
        const int pos = antigo.indexOf(de);
        if (pos < 0) continue;
        QString novo = antigo;
        novo.replace(pos, de.size(), para);
        TvdQuery u(&c);
        vdCustomSQL.SQLUpdate(u, QStringLiteral("evdConfigIntervalo"), {{QStringLiteral("descricao"), TextoSQL(novo)}},
                              {{QStringLiteral("descricao"), TextoSQL(antigo)}});
    }
}

bool idiomaEspanhol(int n) { return n == 2 || (n >= 5 && n <= 10); }

}  // namespace

bool PrecisaTraduzir(TvdConnection& conexao, const QString& idioma, const QString& versaoPrograma) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flIdioma, flquillet FROM emrConfig");
    q.Open();
    const QString gravado = q.IsEmpty() || q.Fields(0).IsNull() ? QString() : QString::number(q.Fields(0).AsInteger());
    const QString pendente = q.IsEmpty() ? QString() : q.Fields(1).AsString().trimmed().toUpper();
    // As a version number: compared as text, "10.1" would sort before "2.10".
    return idioma != gravado || RetornaNumeroVersao(versaoPrograma) < RetornaNumeroVersao(QStringLiteral("2.10")) ||
           pendente == QLatin1String("S");
}

void TraduzTudo(TvdConnection& conexao, TControlerTraducao& t, const QString& idioma, const TOpcoesTraducaoBanco& opcoes,
                const TLogTraducao& logDado) {
    const TLogTraducao log = [&](const QString& linha) {
        if (logDado) logDado(linha);
    };
    TEscopoTransacao escopo(conexao);
    try {
        log(QStringLiteral("Prepara arquivos tradução..."));
        {
            TvdQuery q(&conexao);
            q.SQL() << QStringLiteral("SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = 0");
            q.Open();
            const QString nome = q.IsEmpty() ? QString() : q.Fields(0).AsString();
            QString semE = nome;
            if (const int pos = semE.indexOf(QLatin1Char('&')); pos >= 0) semE.remove(pos, 1);
            if (!semE.isEmpty() && semE != nome)
                escreve(conexao, QStringLiteral("evdEntidade"), QStringLiteral("nmEntidade"), semE, QStringLiteral("cdEntidade"), 0);
            log(QStringLiteral("ENTIDADE 0: ") + semE);
        }

        static const char* const chavesFase[] = {"PLANTEL REPRODUTIVO", "GESTACAO", "MATERNIDADE", "PRE-CRECHE", "CRECHE",
                                                 "RECRIA", "TERMINACAO", "LEITOES DESCLASSIFICADOS", "AVALIACAO"};
        for (int fase = 0; fase <= 8; ++fase) {
            const QString nome = opcoes.nomeFase ? opcoes.nomeFase(fase) : RetornaNomeFase(fase);
            const QString texto = t.Executar(nome, QString::fromLatin1(chavesFase[fase]));
            escreve(conexao, QStringLiteral("emrFase"), QStringLiteral("nmFase"), texto, QStringLiteral("cdFase"), fase);
            log(QStringLiteral("FASE ") + QString::number(fase) + QStringLiteral(": ") + texto);
        }

        const std::pair<int, std::pair<const char*, const char*>> lotes[] = {
            {-1, {"HOSPITAL", "LOTE_HOSPITAL"}},
            {-2, {"HOSPITAL DA MATERNIDADE", nullptr}},
            {-3, {"HOSPITAL DA PRÉ-CRECHE", nullptr}},
            {-4, {"HOSPITAL DA CRECHE", nullptr}},
            {-5, {"HOSPITAL DA RECRIA", nullptr}},
            {-6, {"HOSPITAL DA TERMINAÇÃO", nullptr}},
            {-1001, {"AVALIAÇÃO", "LOTE_AVALIACAO"}},
            {-2000, {"DESCLASSIFICADOS", "LOTE_DESCLASSIFICADOS"}},
            {-2001, {"DESCLASSIFICADOS", "LOTE_DESCLASSIFICADOS"}},
        };
        for (const auto& [codigo, par] : lotes) {
            const QString texto = QString::fromUtf8(par.first);
            const QString chave = par.second ? QString::fromLatin1(par.second) : texto;
            escreve(conexao, QStringLiteral("emrLote"), QStringLiteral("nmLote"), t.Executar(texto, chave), QStringLiteral("cdLote"),
                    codigo);
        }
        log(QStringLiteral("LOTES"));

        std::vector<std::pair<int, const char*>> ocorrencias = {
            {1, "MORTE"}, {2, "DESCARTE"}, {3, "REPETIÇÃO DE CIO"}, {4, "ABORTO"}, {5, "CIO DE MARRÃ"}};
        if (opcoes.falsaPrenhez) ocorrencias.emplace_back(7, "FALSA PRENHEZ");
        for (const auto& [codigo, nome] : ocorrencias) {
            const QString texto = QString::fromUtf8(nome);
            escreve(conexao, QStringLiteral("emrTipoOcorrencia"), QStringLiteral("nmTipoOcorrencia"), t.Executar(texto, texto),
                    QStringLiteral("cdTipoOcorrencia"), codigo);
        }
        {
            // Row 6 is the block where the farm named it so, the declassification otherwise.
            TvdQuery q(&conexao);
            q.SQL() << QStringLiteral("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 6");
            q.Open();
            const bool bloqueio = !q.IsEmpty() && q.Fields(0).AsString().trimmed().toUpper() == QLatin1String("BLOQUEIO");
            const QString texto = bloqueio ? QStringLiteral("BLOQUEIO") : QStringLiteral("DESCLASSIFICAÇÃO");
            const QString chave = bloqueio ? QStringLiteral("BLOQUEIO") : QStringLiteral("DESCLASSIFICACAO");
            escreve(conexao, QStringLiteral("emrTipoOcorrencia"), QStringLiteral("nmTipoOcorrencia"), t.Executar(texto, chave),
                    QStringLiteral("cdTipoOcorrencia"), 6);
        }
        log(QStringLiteral("TIPOS DE OCORRÊNCIA"));

        try {
            const char* const partos[] = {"NORMAL", "INDUZIDO", "DISTÓCICO", "PREMATURO", "PREMATURO E DISTÓCICO",
                                          "INDUZIDO E DISTÓCICO"};
            for (int i = 0; i < 6; ++i) {
                const QString texto = QString::fromUtf8(partos[i]);
                escreve(conexao, QStringLiteral("emrTipoParto"), QStringLiteral("nmTipoParto"), t.Executar(texto, texto),
                        QStringLiteral("cdTipoParto"), i + 1);
            }
            log(QStringLiteral("TIPOS DE PARTO"));
        } catch (const std::exception& e) {
            log(QStringLiteral("TIPOS DE PARTO: ") + mensagem(e));
        }

        for (const TNumerado& n : kNumerados) traduzNumerados(conexao, t, n, log);

        if (opcoes.porTexto) {
            traduzPorTexto(conexao, t, QStringLiteral("EFABGRUPOINGREDIENTE"), QStringLiteral("CDGRUPOINGREDIENTE"), 30,
                           QStringLiteral("NMGRUPOINGREDIENTE"), log);
            traduzPorTexto(conexao, t, QStringLiteral("EFABGRUPORACAO"), QStringLiteral("CDGRUPORACAO"), 30,
                           QStringLiteral("NMGRUPORACAO"), log);
            traduzPorTexto(conexao, t, QStringLiteral("EMRTAREFATIPOANIMAL"), QStringLiteral("CDTAREFATIPOANIMAL"), 30,
                           QStringLiteral("NMINTERVALO"), log);
            traduzPorTexto(conexao, t, QStringLiteral("EMRTAREFATIPOANIMAL"), QStringLiteral("CDTAREFATIPOANIMAL"), 10,
                           QStringLiteral("UNIDADE"), log);
        }

        if (opcoes.textosIntervalo) {
            const int n = idioma.toInt();
            const std::pair<const char*, const char*> trocas[] = {{"Abaixo de", "Menos de"}, {"Acima de", "Más de"}, {"dias", "días"}};
            for (const auto& [pt, es] : trocas) {
                if (idiomaEspanhol(n)) substituiTexto(conexao, QString::fromUtf8(pt), QString::fromUtf8(es));
                else if (idioma == QLatin1String("0")) substituiTexto(conexao, QString::fromUtf8(es), QString::fromUtf8(pt));
            }
        }

        log(QStringLiteral("* * * *  TRADUÇÃO FINALIZADA * * * *"));
        TvdQuery q(&conexao);
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrConfig"), {{QStringLiteral("FLQUILLET"), QStringLiteral("'N'")}}, {});
    } catch (const std::exception& e) {
        log(QStringLiteral("* * * *  Erro: ") + mensagem(e) + QStringLiteral("TRADUÇÃO FINALIZADA * * * *"));
    }
    escopo.Commit();
}

bool TraduzBanco(TvdConnection& conexao, const TParametrosTraducaoBanco& p, const TLogTraducao& logDado) {
    const TLogTraducao log = [&](const QString& linha) {
        GravaLogSQL(QStringLiteral("Tradução do banco: ") + linha);
        if (logDado) logDado(linha);
    };
    try {
        IIdiomaPtr idioma = p.idioma;
        if (!idioma) idioma = oTraducao ? oTraducao->Idioma() : TFabricaIdioma::GetInstance(GetTipoIdioma(GetIdiomaConfigurado()));
        TQuillet controle(idioma, p.arquivo);
        const QString numero = controle.GetFlag();
        const QString versao = p.versaoPrograma.isEmpty() ? NumeroReleasePrograma() : p.versaoPrograma;
        if (!PrecisaTraduzir(conexao, numero, versao)) return false;
        TraduzTudo(conexao, controle, numero, p.opcoes, log);
        TEscopoTransacao escopo(conexao);
        TvdQuery q(&conexao);
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrConfig"), {{QStringLiteral("flIdioma"), numero}}, {});
        escopo.Commit();
        return true;
    } catch (const std::exception& e) {
        log(mensagem(e));
        return false;
    }
}
