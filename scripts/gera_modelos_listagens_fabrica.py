#!/usr/bin/env python3
"""Writes the templates of the mill screen's list reports (the dialog "ffabFiltroRelRacao") into
share/reports: ingredient, nucleus and ration listings, formula listings, the purchases and sales
in date order and the ration production (daily, grouped and with the ingredients).
Run from the repository root."""
import modelos_comum as comum
from modelos_comum import NEGRITO, campo, grava, rotulo

QTD = "#,##0.000"
VAL = "#,##0.00"


def soma(nome, col, esq, larg, escopo=None, formato=QTD):
    c = comum.soma(nome, col, esq, 1, larg, formato, fonte=NEGRITO)
    if escopo:  # after the font in these files
        c["escopo"] = escopo
    return c


def linha(nome, topo, esq=0, larg=190):
    return comum.linha(nome, esq, topo, larg)


# a column: component name, caption, query column, left, width, kind (t text, q quantity, v value, d date), extra
def coluna(nome, titulo, col, esq, larg, tipo="t", **extra):
    return (nome, titulo, col, esq, larg, tipo, extra)


def modelo(arquivo, titulo, colunas, grupo=None, somas=(), media=None, paisagem=False):
    largura = 277 if paisagem else 190
    cab = [rotulo("Titulo", titulo, 0, 3, largura, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           rotulo("Periodo", "", 0, 11, largura, 5, alinhamento="centro"),
           linha("lnCabecalho", 19, larg=largura)]
    det = []
    for nome, tit, col, esq, larg, tipo, extra in colunas:
        alin = {"alinhamento": "direita"} if tipo in "qv" else {}
        lb = extra.pop("rotulo", "lb" + col)
        # the observation's caption stays when the lot columns vanish
        fixo = extra.pop("rotuloFixo", False)
        eventos_rotulo = {} if fixo else {k: v for k, v in extra.items() if k == "aoImprimir"}
        cab.append(rotulo(lb, tit, esq, 21, larg, fonte=NEGRITO, **alin, **eventos_rotulo))
        c = campo(nome, col, esq, 0, larg, **alin, **extra)
        if tipo == "q":
            c["formato"] = QTD
        elif tipo == "v":
            c["formato"] = VAL
        elif tipo == "d":
            c["formato"] = "dd/MM/yyyy"
        det.append(c)
    cab.append(linha("lnColunas", 27, larg=largura))
    doc = {
        "formato": "mirel-relatorio", "versao": 1, "nome": titulo,
        "pagina": {"papel": "A4", "orientacao": "paisagem" if paisagem else "retrato",
                   "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                   "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": det}},
    }
    if grupo:
        rotulo_grupo, col_grupo = grupo
        rodape = [linha("lnGrupo", 0.5)] + [soma(n + "Grupo", col, esq, larg, "Grupo", fmt) for n, col, esq, larg, fmt in somas]
        if somas:
            rodape.append(rotulo("lbTotalGrupo", "Total", 2, 1, 30, fonte=NEGRITO))
        doc["grupos"] = [{"nome": "Grupo", "campo": col_grupo,
                          "cabecalho": {"nome": "BandaGrupo", "altura": 7, "componentes": [
                              rotulo("lbGrupo", rotulo_grupo, 2, 1, 30, fonte=NEGRITO),
                              campo("dbGrupo", col_grupo, 33, 1, 150, fonte=NEGRITO)]},
                          "rodape": {"nome": "RodapeGrupo", "altura": 8 if somas else 2, "componentes": rodape if somas else []}}]
    if somas:
        sumario = [linha("lnSumario", 0.5, larg=largura), rotulo("lbTotalGeral", "Total geral", 2, 1, 40, fonte=NEGRITO)]
        sumario += [soma(n, col, esq, larg, None, fmt) for n, col, esq, larg, fmt in somas]
        altura = 8
        if media:
            texto, nome = media
            sumario += [rotulo("lbMedia", texto, 90, 7, 60, alinhamento="direita", fonte=NEGRITO),
                        rotulo(nome, "", 151, 7, 37, alinhamento="direita", fonte=NEGRITO)]
            altura = 14
        doc["bandas"]["sumario"] = {"nome": "BandaSumario", "altura": altura, "componentes": sumario}
    grava(arquivo, doc)


# ---- ingredient, nucleus and ration listings (1, 11, 15, 21)
ingredientes = [coluna("dbcdIngrediente", "Código", "cdIngrediente", 2, 15),
                coluna("dbnmIngrediente", "Ingrediente", "nmIngrediente", 18, 62),
                coluna("dbnmGrupoIngrediente", "Grupo", "nmGrupoIngrediente", 81, 40),
                coluna("dbSituacao", "Situação", "Situacao", 122, 20),
                coluna("dbQuantidadeEstoqueMinimo", "Estoque mín. (kg)", "qtEstoqueMinimo", 143, 23, "q"),
                coluna("dbvlCustoUnitario", "Custo atual", "vlCustoAtual", 167, 21, "v")]
modelo("fabIngredientes.rtm", "Listagem de Ingrediente", ingredientes)
modelo("fabIngredientesAgrupado.rtm", "Listagem de Ingrediente",
       [c for c in ingredientes if c[2] != "nmGrupoIngrediente"], grupo=("Grupo:", "nmGrupoIngrediente"))

nucleos = [coluna("dbnmNucleo", "Núcleo", "nmNucleo", 2, 55),
           coluna("dbdtComposicao", "Fórmula de", "dtComposicao", 58, 20, "d"),
           coluna("dbnmIngrediente", "Ingrediente", "nmIngrediente", 79, 55),
           coluna("dbQuantidade", "Quantidade (kg)", "qtIngrediente", 135, 25, "q"),
           coluna("dbQuantidadeEstoque", "Batida (kg)", "qtPesoTotal", 161, 27, "q")]
modelo("fabNucleo.rtm", "Listagem de Núcleo", nucleos)
modelo("fabNucleoAgrupado.rtm", "Listagem de Núcleo", nucleos, grupo=("Grupo:", "nmGrupoRacao"))

# the phases of a ration run long ("Maternidade-Creche-Terminação"): theirs is the widest column
racoes = [coluna("dbcdRacao", "Código", "cdRacao", 2, 12),
          coluna("dbnmRacao", "Ração", "nmRacao", 15, 45),
          coluna("dbnmGrupoRacao", "Grupo", "nmGrupoRacao", 61, 28),
          coluna("dbTipo", "Entrada", "Tipo", 90, 30),
          coluna("dbFases", "Fases", "Fases", 121, 52),
          coluna("dbSituacao", "Situação", "Situacao", 174, 14)]
modelo("fabRacao.rtm", "Listagem de Ração", racoes)
modelo("fabRacaoAgrupado.rtm", "Listagem de Ração", [c for c in racoes if c[2] != "nmGrupoRacao"], grupo=("Grupo:", "nmGrupoRacao"))

# ---- ration formulas (24)
formulas = [coluna("dbnmRacao", "Ração", "nmRacao", 2, 50),
            coluna("dbdtComposicao", "Fórmula de", "dtComposicao", 53, 20, "d"),
            coluna("dbTipo", "Tipo", "Tipo", 74, 20),
            coluna("dbnome", "Item", "nome", 95, 50),
            coluna("dbQuantidade", "Quantidade (kg)", "qtFormula", 146, 22, "q"),
            coluna("dbQuantidadeEstoque", "Batida (kg)", "qtPesoTotal", 169, 19, "q")]
modelo("fabFormulaRacao.rtm", "Listagem de Fórmula de Ração", formulas)
modelo("fabFormulaRacaoAgrupado.rtm", "Listagem de Fórmula de Ração", formulas, grupo=("Grupo:", "nmGrupoRacao"))

# ---- purchases and sales in date order (2, 3, 22, 23)
for palavra, entidade in (("Compra", "Fornecedor"), ("Venda", "Comprador")):
    modelo("fabIngrediente%s.rtm" % palavra, "%s de Ingrediente" % palavra,
           [coluna("dbdtLancamento", "Data", "dtLancamento", 2, 17, "d"),
            coluna("dbnmIngrediente", "Ingrediente", "nmIngrediente", 20, 40),
            coluna("dbnmEntidade", entidade, "nmEntidade", 61, 40, rotulo="LabelEntidade"),
            coluna("dbnuNota", "Nota", "nuNota", 102, 15),
            coluna("dbQuantidade", "Quantidade (kg)", "qtIngrediente", 118, 24, "q"),
            coluna("dbValorUnitario", "Valor unit.", "vlUnitario", 143, 20, "v"),
            coluna("dbValorTotal", "Valor total", "vlTotal", 164, 24, "v")],
           somas=[("SomaQuantidade", "qtIngrediente", 118, 24, QTD), ("SomaValorTotal", "vlTotal", 164, 24, VAL)],
           media=("Valor médio (R$/kg):", "lbValorUnitario"))
    lote = {"aoImprimir": "ppDBTextPrintLote"}
    colunas_racao = [coluna("dbdtLancamento", "Data", "dtLancamento", 2, 17, "d"),
                     coluna("dbnmRacao", "Ração", "nmRacao", 20, 34),
                     coluna("dbnmEntidade", entidade, "nmEntidade", 55, 32, rotulo="LabelEntidade"),
                     coluna("dbnuNota", "Nota", "nuNota", 88, 12),
                     coluna("dbQuantidade", "Quantidade (kg)", "qtRacao", 101, 22, "q"),
                     coluna("dbValorUnitario", "Valor unit.", "vlUnitario", 124, 18, "v"),
                     coluna("dbValorTotal", "Valor total", "vlTotal", 143, 21, "v"),
                     coluna("ppdeObservacao", "Observação", "deObservacao", 165, 50, rotulo="lbObservacao", aoImprimir="ppDBTextPrintLote",
                            rotuloFixo=True),
                     coluna("dbLote", "Lote", "cdLoteProducao", 216, 30, rotulo="lbLote", **dict(lote))]
    # the observation widens over the lot where the mill keeps no lots
    modelo("fabRacao%s.rtm" % palavra, "%s de Ração" % palavra, colunas_racao, paisagem=True,
           somas=[("SomaQuantidade", "qtRacao", 101, 22, QTD), ("SomaValorTotal", "vlTotal", 143, 21, VAL)],
           media=("Valor médio (R$/kg):", "lbValorUnitario"))

# ---- ration production (26): its three templates are the report screen's, written by
# gera_modelos_relatorios_fabrica.py

# ---- ration sales grouped by ration or by buyer (23); the purchases' grouped templates are the
# report screen's
vendas_racao = {"Racao": ("Ração:", "nmRacao", coluna("dbnmEntidade", "Comprador", "nmEntidade", 21, 62, rotulo="LabelEntidade")),
                "Fornecedor": ("Comprador:", "nmEntidade", coluna("dbnmRacao", "Ração", "nmRacao", 21, 62))}
for sufixo, (rotulo_grupo, col_grupo, outra) in vendas_racao.items():
    modelo("fabRacaoVendaGroup%s.rtm" % sufixo, "Venda de Ração",
           [coluna("dbdtLancamento", "Data", "dtLancamento", 2, 18, "d"), outra,
            coluna("dbnuNota", "Nota", "nuNota", 84, 16),
            coluna("dbQuantidade", "Quantidade (kg)", "qtRacao", 101, 28, "q"),
            coluna("dbValorUnitario", "Valor unit.", "vlUnitario", 130, 24, "v"),
            coluna("dbValorTotal", "Valor total", "vlTotal", 155, 33, "v")],
           grupo=(rotulo_grupo, col_grupo),
           somas=[("SomaQuantidade", "qtRacao", 101, 28, QTD), ("SomaValorTotal", "vlTotal", 155, 33, VAL)],
           media=("Valor médio (R$/kg):", "lbValorUnitario"))

# ---- nucleus sales in date order (14); grouped by nucleus or buyer they are the report screen's
modelo("fabNucleoVenda.rtm", "Venda de Núcleo",
       [coluna("dbdtLancamento", "Data", "dtLancamento", 2, 18, "d"),
        coluna("dbnmNucleo", "Núcleo", "nmNucleo", 21, 40),
        coluna("dbnmEntidade", "Comprador", "nmEntidade", 62, 40, rotulo="LabelEntidade"),
        coluna("dbnuNota", "Nota", "nuNota", 103, 14),
        coluna("dbQuantidade", "Quantidade (kg)", "qtNucleo", 118, 24, "q"),
        coluna("dbValorUnitario", "Valor unit.", "vlUnitario", 143, 20, "v"),
        coluna("dbValorTotal", "Valor total", "vlTotal", 164, 24, "v")],
       somas=[("SomaQuantidade", "qtNucleo", 118, 24, QTD), ("SomaValorTotal", "vlTotal", 164, 24, VAL)],
       media=("Valor médio (R$/kg):", "lbValorUnitario"))

# ---- what the productions used (6 ingredients, 13 nuclei): every day, or summed per product made
consumo_ingrediente = [coluna("dbTipo", "Tipo", "Tipo", 21, 18),
                       coluna("dbproducao", "Produção de", "producao", 40, 60),
                       coluna("dbQuantidade", "Quantidade (kg)", "qtIngrediente", 101, 28, "q"),
                       coluna("dbvlCustoUnitario", "Custo (R$/kg)", "vlCustoAtual", 130, 26, "v"),
                       coluna("dbvlCustoTotal", "Custo total", "vlCustoTotal", 157, 31, "v")]
somas_ingrediente = [("SomaQuantidade", "qtIngrediente", 101, 28, QTD), ("SomaCustoTotal", "vlCustoTotal", 157, 31, VAL)]
modelo("qelIngredienteAbatimento.rtm", "Consumo de Ingrediente",
       [coluna("dbdtLancamento", "Data", "dtLancamento", 2, 18, "d")] + consumo_ingrediente,
       grupo=("Ingrediente:", "nmIngrediente"), somas=somas_ingrediente, media=("Custo médio (R$/kg):", "lbCustoUnitario"))
modelo("qelIngredienteAbatimentoAgrupado.rtm", "Consumo de Ingrediente", consumo_ingrediente,
       grupo=("Ingrediente:", "nmIngrediente"), somas=somas_ingrediente, media=("Custo médio (R$/kg):", "lbCustoUnitario"))
modelo("qelMisturaAbatimento.rtm", "Consumo de Mistura",
       [coluna("dbdtLancamento", "Data", "dtLancamento", 2, 18, "d"), coluna("dbnmRacao", "Ração", "nmRacao", 21, 110),
        coluna("dbQuantidade", "Quantidade (kg)", "qtNucleo", 150, 38, "q")],
       grupo=("Núcleo:", "nmNucleo"), somas=[("SomaQuantidade", "qtNucleo", 150, 38, QTD)])
modelo("qelMisturaAbatimentoAgrupado.rtm", "Consumo de Mistura",
       [coluna("dbnmRacao", "Ração", "nmRacao", 2, 129), coluna("dbQuantidade", "Quantidade (kg)", "qtNucleo", 150, 38, "q")],
       grupo=("Núcleo:", "nmNucleo"), somas=[("SomaQuantidade", "qtNucleo", 150, 38, QTD)])
