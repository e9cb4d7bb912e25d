#!/usr/bin/env python3
"""Writes the production-cost statement templates (general, by phase, by month, quarter and
half-year) and the lists a click on a statement line opens (a finance account's movements, the
vaccine and medicine consumption by vaccine) into share/reports. Run from the repository root.

Rows come sorted by Grupo and account group; each account group prints one line with its sums
(bold when the row says so), its accounts below it when the row asks for detail."""
import modelos_comum as comum
from modelos_comum import NEGRITO, calculo, linha

rotulo, campo = comum.com_altura(4.5)


def soma(nome, col, esq, larg, **extra):
    c = calculo(nome, col, esq, 0.2, larg, 4.5, alinhamento="direita", aoObterTexto="eventoGetTextoConta")
    c.update(extra)
    return c


def valor(nome, col, esq, larg, **extra):
    # no format of its own: the amount takes the value type's (totals or per kilogram)
    c = campo(nome, col, esq, 0.2, larg, alinhamento="direita", aoObterTexto="eventoGetTextoConta")
    c.update(extra)
    return c


def modelo(nome, paisagem, colunas, titulo_colunas, largura, extra_grupo=(), extra_detalhe=(), extra_titulos=()):
    """colunas: (nome, campo, esquerda, largura, extra) of each amount column."""
    cab = [
        rotulo("lbTitulo", nome, 0, 2, largura, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
        rotulo("lbTipoValor", "Valor Total", 0, 10, largura, 4.5, alinhamento="centro", aoObterTexto="eventoGetTextCustoProducao"),
        linha("lnCabecalho", 0, 15.5, largura),
        rotulo("lbConta", "Conta", 1, 16.5, 50, fonte=NEGRITO),
    ]
    for (n, texto, esq, larg, extra) in titulo_colunas:
        c = rotulo(n, texto, esq, 16.5, larg, fonte=NEGRITO, alinhamento="direita")
        c.update(extra)
        cab.append(c)
    cab += list(extra_titulos)
    cab.append(linha("lnColunas", 0, 21.5, largura))

    cabecalho_grupo = [
        {"tipo": "retangulo", "nome": "shGrupo", "esquerda": 0, "topo": 0, "largura": largura, "altura": 5, "espessura": 0,
         "preenchimento": "#FFFFFF", "aoImprimir": "eventoCustoProducaoShape"},
        campo("ppDBGrupoConta", "nmGrupoContaNOVO", 1, 0.2, 55, aoImprimir="eventoCustoProducaoNegrito"),
    ]
    # the account's name opens what lies behind the line
    detalhe = [campo("ppDBConta", "Conta", 1, 0.2, 55, aoImprimir="LinkCustoProducaoPrint",
                     aoCriarComando="LinkCustoProducaoDrawCommandCreate", aoClicar="LinkCustoProducaoDrawCommandClick")]
    for (n, col, esq, larg, extra) in colunas:
        g = soma("sm" + n, col, esq, larg, escopo="grupoConta")
        g.update(extra)
        cabecalho_grupo.append(g)
        d = valor("db" + n, col, esq, larg)
        d.update(extra)
        detalhe.append(d)
    cabecalho_grupo += list(extra_grupo)
    detalhe += list(extra_detalhe)

    sumario = [
        linha("lnSumario", 0, 0.5, largura),
        {"tipo": "memo", "nome": "mmPeso", "texto": "", "esquerda": 1, "topo": 2, "largura": largura - 2, "altura": 4.5,
         "quebraLinha": True, "aoObterTexto": "eventoSumarioRelCustoProducao"},
        {"tipo": "memo", "nome": "mmRateio", "texto": "", "esquerda": 1, "topo": 7, "largura": largura - 2, "altura": 4.5,
         "quebraLinha": True, "aoObterTexto": "eventoSumarioRelCustoProducaoTextoRateio"},
    ]
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": "paisagem" if paisagem else "retrato",
                   "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 7 if paisagem else 8},
        "grupos": [
            {"nome": "grupoTipo", "campo": "Grupo", "cabecalho": {"nome": "BandaGrupoTipo", "altura": 0, "componentes": []},
             "rodape": {"nome": "BandaRodapeTipo", "altura": 1.5, "componentes": []}},
            {"nome": "grupoConta", "campo": "nmGrupoContaNOVO",
             "cabecalho": {"nome": "BandaGrupoConta", "altura": 5, "componentes": cabecalho_grupo},
             "rodape": {"nome": "BandaRodapeConta", "altura": 0, "componentes": []}},
        ],
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 23, "componentes": cab},
            "detalhe": {"nome": "BandaDetalhe", "altura": 5, "aoImprimir": "eventoCustoProducaoDetalhe", "componentes": detalhe},
            "sumario": {"nome": "BandaSumario", "altura": 12, "componentes": sumario},
        },
    }


def geral():
    colunas = [("Valor", "ValorConta", 100, 35, {}), ("Percentual", "PercentualConta", 140, 30,
                                                     {"formato": "0.00 %", "aoObterTexto": "eventoSuprimeZeros"})]
    titulos = [("lbValor", "Valor (R$)", 100, 35, {}), ("lbPercentual", "%", 140, 30, {})]
    return modelo("Custo de Produção - Geral", False, colunas, titulos, 190)


FASES = [("Reproducao", "Reprodução"), ("Maternidade", "Maternidade"), ("PreCreche", "Pré-Creche"), ("Creche", "Creche"),
         ("Recria", "Recria"), ("Terminacao", "Terminação")]


def fase():
    colunas, titulos = [], []
    for k, (n, texto) in enumerate(FASES, start=1):
        esq = 58.738 + 30 * (k - 1)
        extra = {"tag": k, "aoImprimir": "eventoPosicionaFasesRelCustoProducao"}
        colunas.append((n, "vl" + n, esq, 25, dict(extra)))
        titulos.append(("lb" + n, texto, esq, 25, dict(extra)))
    colunas.append(("Total", "ValorConta", 247, 30, {}))
    titulos.append(("lbTotal", "Total", 247, 30, {}))
    flag = campo("ppDBFlagSemRateio", "FlagSemRateio", 56, 0.2, 2.5, aoObterTexto="eventoChecaRateioRelCustoProducao")
    flag_grupo = dict(flag, nome="ppDBFlagSemRateioGrupo")
    return modelo("Custo de Produção - Por Fase", True, colunas, titulos, 277, extra_grupo=[flag_grupo], extra_detalhe=[flag])


MESES = ["Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"]


def mensal():
    colunas, titulos = [], []
    for m, texto in enumerate(MESES, start=1):
        esq = 58 + 16 * (m - 1)
        colunas.append(("Mes%02d" % m, "vlMes%02d" % m, esq, 15.5, {}))
        titulos.append(("lbMes%02d" % m, texto, esq, 15.5, {}))
    colunas.append(("Total", "ValorConta", 252, 25, {}))
    titulos.append(("lbTotal", "Total", 252, 25, {}))
    return modelo("Custo de Produção - Por Mês", True, colunas, titulos, 277)


def periodos(nome, prefixo, textos):
    colunas, titulos = [], []
    largura = 100 / len(textos)
    for i, texto in enumerate(textos, start=1):
        esq = 62 + largura * (i - 1)
        colunas.append(("%s%02d" % (prefixo, i), "vl%s%02d" % (prefixo, i), esq, largura - 1, {}))
        titulos.append(("lb%s%02d" % (prefixo, i), texto, esq, largura - 1, {}))
    colunas.append(("Total", "ValorConta", 163, 26, {}))
    titulos.append(("lbTotal", "Total", 163, 26, {}))
    return modelo(nome, False, colunas, titulos, 190)


def lista(nome, colunas, grupo=None, total=None):
    """A plain list of the drill-down: colunas (campo, titulo, esquerda, largura, formato, alinhamento);
    grupo (campo, campo do nome) prints a header and a sum of `total` per group; `total` sums at the end."""
    cab = [rotulo("lbTitulo", nome, 0, 2, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           linha("lnCabecalho", 0, 10.5, 190)]
    detalhe = []
    for col, titulo, esq, larg, formato, alin in colunas:
        cab.append(rotulo("lb" + col, titulo, esq, 11.5, larg, fonte=NEGRITO, alinhamento=alin))
        c = campo("db" + col, col, esq, 0.2, larg, alinhamento=alin)
        if formato:
            c["formato"] = formato
        detalhe.append(c)
    cab.append(linha("lnColunas", 0, 16.5, 190))
    col_total = next(c for c in colunas if c[0] == total) if total else None
    modelo = {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 17.5, "componentes": cab},
            "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": detalhe},
        },
    }
    if col_total:
        _, _, esq, larg, formato, _ = col_total
        modelo["bandas"]["sumario"] = {"nome": "BandaSumario", "altura": 7, "componentes": [
            linha("lnSumario", 0, 0.5, 190),
            rotulo("lbTotalGeral", "Total", 2, 1.5, 40, fonte=NEGRITO),
            {"tipo": "calculo", "nome": "smTotalGeral", "funcao": "soma", "campo": total, "esquerda": esq, "topo": 1.5,
             "largura": larg, "altura": 4.5, "alinhamento": "direita", "formato": formato, "escopo": "relatorio",
             "fonte": NEGRITO}]}
    if grupo:
        chave, nome_grupo = grupo
        rodape = []
        if col_total:
            _, _, esq, larg, formato, _ = col_total
            rodape = [{"tipo": "calculo", "nome": "smGrupo", "funcao": "soma", "campo": total, "esquerda": esq, "topo": 0.2,
                       "largura": larg, "altura": 4.5, "alinhamento": "direita", "formato": formato, "fonte": NEGRITO}]
        modelo["grupos"] = [{"nome": "grupo", "campo": chave,
                             "cabecalho": {"nome": "BandaGrupo", "altura": 5.5, "componentes": [
                                 campo("dbGrupo", nome_grupo, 1, 0.5, 120, fonte=NEGRITO)]},
                             "rodape": {"nome": "BandaRodapeGrupo", "altura": 6 if rodape else 0, "componentes": rodape}}]
    return modelo


def item_detalhe():
    # a finance account's movements in the period: direct entries, notes' shares, material used
    return lista("Contas", [("dtMovimento", "Data", 2, 22, "dd/MM/yyyy", "esquerda"),
                            ("nmConta", "Conta", 26, 40, "", "esquerda"),
                            ("nmEntidade", "Entidade", 68, 45, "", "esquerda"),
                            ("Obs", "Histórico", 115, 45, "", "esquerda"),
                            ("Valor", "Valor", 162, 27, "#,##0.00", "direita")], total="Valor")


def vacina_consumo():
    # the consumption of each vaccine or medicine, its launches below its name; the pharmacy names
    # the kind in the title ("Consumo de Vacina") and both windows print the period under it
    m = lista("Consumo de Vacina/Medicamento",
              [("dtLancamento", "Data", 2, 22, "dd/MM/yyyy", "esquerda"), ("Tipo", "Tipo", 26, 28, "", "esquerda"),
               ("nmEntidade", "Entidade", 56, 45, "", "esquerda"), ("qtVacina", "Quantidade", 103, 25, "#,##0.00", "direita"),
               ("vlCusto", "Custo unitário", 130, 28, "#,##0.0000", "direita"),
               ("ValorTotalConsumo", "Custo total", 160, 29, "#,##0.00", "direita")],
              grupo=("cdVacina", "nmVacina"), total="ValorTotalConsumo")
    cab = m["bandas"]["cabecalho"]
    titulo = cab["componentes"][0]
    titulo.update(nome="Titulo", aoImprimir="eventoGetTituloRelatorio")
    periodo = rotulo("Periodo", "", 0, 9.5, 190, 4.5, alinhamento="centro", aoImprimir="eventoGetPeriodoRelatorio")
    for c in cab["componentes"][1:]:
        c["topo"] += 4.5
    cab["componentes"].insert(1, periodo)
    cab["altura"] += 4.5
    return m


def main():
    modelos = {
        "mrCustoProducaoGeral.rtm": geral(),
        "mrCustoProducaoFase.rtm": fase(),
        "mrCustoProducaoMensal.rtm": mensal(),
        "mrCustoProducaoTrimestral.rtm": periodos("Custo de Produção - Por Trimestre", "Tri",
                                                  ["1º Trimestre", "2º Trimestre", "3º Trimestre", "4º Trimestre"]),
        "mrCustoProducaoSemestral.rtm": periodos("Custo de Produção - Por Semestre", "Sem", ["1º Semestre", "2º Semestre"]),
        "mrItemDetalheCustoProducao.rtm": item_detalhe(),
        "mrVacinaConsumoGroupVacina.rtm": vacina_consumo(),
    }
    for arquivo, m in modelos.items():
        comum.grava(arquivo, m, recuo=1)


if __name__ == "__main__":
    main()
