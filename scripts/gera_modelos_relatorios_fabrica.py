#!/usr/bin/env python3
"""Writes templates of the feed mill's report screen into share/reports: the blank forms of
purchase and sale (fabFormularioCompraVenda.rtm), production (fabFormularioProducao.rtm) and
the production ticket (fabFormularioTicketProducao.rtm), which print over the farm's row with
Titulo, LClienteOuFornecedor and LTipoItem filled by the screen; and the change history of
ration and nucleus formulas (fabHistAlteracaoRacao.rtm, fabHistAlteracaoNucleo.rtm) and the ingredient purchases and sales by ingredient,
party or group (fabIngrediente{Compra,Venda}Group{Ingrediente,Fornecedor,Grupo}.rtm). Run from
the repository root."""
from modelos_comum import NEGRITO, campo, grava, linha, rotulo, vertical


def grade(prefixo, topo, colunas, linhas, alt=7):
    """A table of empty rows: colunas is a list of (caption, width)."""
    comps = []
    largura = sum(l for _, l in colunas)
    x = 0
    for i, (texto, larg) in enumerate(colunas):
        nome = texto if texto in ("LTipoItem",) else "lb%sColuna%d" % (prefixo, i + 1)
        comps.append(rotulo(nome, "" if texto == "LTipoItem" else texto, x + 1, topo + 1, larg - 2, fonte=NEGRITO))
        x += larg
    for r in range(linhas + 2):
        comps.append(linha("ln%sLinha%d" % (prefixo, r), 0, topo + r * alt, largura))
    x = 0
    for i in range(len(colunas) + 1):
        comps.append(vertical("ln%sColuna%d" % (prefixo, i), x, topo, (linhas + 1) * alt))
        if i < len(colunas):
            x += colunas[i][1]
    return comps, topo + (linhas + 1) * alt


def modelo(nome, corpo, altura):
    cab = [rotulo("Titulo", nome, 0, 3, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           campo("dbnmEmpresa", "nmEmpresa", 0, 11, 190, alinhamento="centro"),
           linha("lnCabecalho", 0, 18, 190)]
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 9},
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 20, "componentes": cab},
                   "detalhe": {"nome": "BandaDetalhe", "altura": altura, "componentes": corpo}},
    }


# purchase and sale: the party, the note and one line per item
corpo = [rotulo("lbData", "Data:", 0, 4, 14, fonte=NEGRITO), linha("lnData", 14, 9, 40),
         rotulo("lbNota", "Nota:", 70, 4, 14, fonte=NEGRITO), linha("lnNota", 84, 9, 40),
         rotulo("LClienteOuFornecedor", "Fornecedor", 0, 14, 30, fonte=NEGRITO), linha("lnParte", 30, 19, 160)]
tabela, fim = grade("Itens", 26, [("LTipoItem", 80), ("Quantidade (kg)", 36), ("Valor unitário", 36), ("Valor total", 38)], 20)
corpo += tabela
corpo += [rotulo("lbObservacao", "Observação:", 0, fim + 6, 30, fonte=NEGRITO), linha("lnObservacao", 30, fim + 11, 160),
          linha("lnAssinatura", 110, fim + 30, 80), rotulo("lbAssinatura", "Assinatura", 110, fim + 31, 80, alinhamento="centro")]
grava("fabFormularioCompraVenda.rtm", modelo("Compra de Ingrediente", corpo, fim + 40))

# production: the item made, its batches and the formula lines weighed
corpo = [rotulo("lbData", "Data:", 0, 4, 14, fonte=NEGRITO), linha("lnData", 14, 9, 40),
         rotulo("lbProduto", "Produto:", 70, 4, 20, fonte=NEGRITO), linha("lnProduto", 90, 9, 100),
         rotulo("lbQuantidade", "Quantidade produzida (kg):", 0, 14, 50, fonte=NEGRITO), linha("lnQuantidade", 50, 19, 40),
         rotulo("lbFuncionario", "Funcionário:", 100, 14, 25, fonte=NEGRITO), linha("lnFuncionario", 125, 19, 65)]
tabela, fim = grade("Formula", 26, [("LTipoItem", 80), ("Fórmula (kg)", 36), ("Pesado (kg)", 36), ("Conferido", 38)], 20)
corpo += tabela
corpo += [linha("lnAssinatura", 110, fim + 20, 80), rotulo("lbAssinatura", "Responsável", 110, fim + 21, 80, alinhamento="centro")]
grava("fabFormularioProducao.rtm", modelo("Produção de Ração", corpo, fim + 30))

# production ticket: one small card per batch
corpo = []
for i in range(4):
    y = i * 62
    corpo += [{"tipo": "retangulo", "nome": "rtTicket%d" % (i + 1), "esquerda": 0, "topo": y, "largura": 190, "altura": 56},
              rotulo("lbTicket%d" % (i + 1), "Ticket de produção", 2, y + 2, 80, fonte=NEGRITO),
              rotulo("lbTicketData%d" % (i + 1), "Data:", 2, y + 12, 14), linha("lnTicketData%d" % (i + 1), 16, y + 17, 40),
              rotulo("lbTicketRacao%d" % (i + 1), "Ração:", 62, y + 12, 14), linha("lnTicketRacao%d" % (i + 1), 76, y + 17, 110),
              rotulo("lbTicketQtde%d" % (i + 1), "Quantidade (kg):", 2, y + 24, 32), linha("lnTicketQtde%d" % (i + 1), 34, y + 29, 40),
              rotulo("lbTicketLote%d" % (i + 1), "Lote/Destino:", 80, y + 24, 26), linha("lnTicketLote%d" % (i + 1), 106, y + 29, 80),
              rotulo("lbTicketResp%d" % (i + 1), "Responsável:", 2, y + 38, 26), linha("lnTicketResp%d" % (i + 1), 28, y + 43, 80)]
grava("fabFormularioTicketProducao.rtm", modelo("Ticket produção", corpo, 4 * 62))

# change history of a ration's or a nucleus's formula: one group per composition with its lines


def historico(titulo, produto, chave, coluna_item, coluna_qtde, rotulo_item):
    cab = [rotulo("Titulo", titulo, 0, 3, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           rotulo("Periodo", "", 0, 11, 190, 5, alinhamento="centro"),
           linha("lnCabecalho", 0, 18, 190),
           rotulo("lbProduto", rotulo_item, 12, 20, 100, fonte=NEGRITO),
           rotulo("lbQuantidade", "Quantidade (kg)", 140, 20, 40, fonte=NEGRITO, alinhamento="direita"),
           linha("lnColunas", 0, 26, 190)]
    grupo = [{"tipo": "campo", "nome": "dbProdutoFormula", "campo": produto, "esquerda": 0, "topo": 1, "largura": 80, "altura": 5,
              "fonte": NEGRITO},
             rotulo("lbData", "Data:", 82, 1, 12, fonte=NEGRITO),
             {"tipo": "campo", "nome": "dbdtComposicao", "campo": "dtComposicao", "esquerda": 94, "topo": 1, "largura": 22, "altura": 5,
              "formato": "dd/MM/yyyy"},
             rotulo("FlbnmFuncionario", "Funcionário:", 118, 1, 24, fonte=NEGRITO),
             {"tipo": "campo", "nome": "dbnmFuncionario", "campo": "nmFuncionario", "esquerda": 142, "topo": 1, "largura": 48, "altura": 5}]
    detalhe = [{"tipo": "campo", "nome": "dbProduto", "campo": coluna_item, "esquerda": 12, "topo": 0, "largura": 120, "altura": 5},
               {"tipo": "campo", "nome": "dbQuantidade", "campo": coluna_qtde, "esquerda": 140, "topo": 0, "largura": 40, "altura": 5,
                "formato": "#,##0.000", "alinhamento": "direita"}]
    rodape = [linha("lnGrupo", 12, 1, 168),
              rotulo("lbTotalGrupo", "Total da fórmula", 12, 2, 60, fonte=NEGRITO),
              {"tipo": "calculo", "nome": "SomaQuantidade", "funcao": "soma", "campo": coluna_qtde, "escopo": "Composicao",
               "formato": "#,##0.000", "esquerda": 140, "topo": 2, "largura": 40, "altura": 5, "alinhamento": "direita", "fonte": NEGRITO}]
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": titulo,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": [{"nome": "Composicao", "campo": chave,
                    "cabecalho": {"nome": "BandaGrupo", "altura": 7, "componentes": grupo},
                    "rodape": {"nome": "RodapeGrupo", "altura": 9, "componentes": rodape}}],
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 28, "componentes": cab},
                   "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": detalhe}}}


grava("fabHistAlteracaoRacao.rtm", historico("Histórico de alteração de Ração", "nmRacao", "cdComposicaoRacao", "Produto", "qtFormula",
                                             "Ingrediente / Núcleo"))
grava("fabHistAlteracaoNucleo.rtm", historico("Histórico de alteração de núcleo", "nmNucleo", "cdComposicaoNucleo", "nmIngrediente",
                                              "qtIngrediente", "Ingrediente"))

# ingredient purchases and sales, grouped by ingredient, by party or by group
VALOR = "#,##0.00"
QTD = "#,##0.000"


def lancamentos(palavra, agrupamento):
    grupo_campo, grupo_rotulo, outra_coluna, outra_rotulo = {
        "Ingrediente": ("nmIngrediente", "Ingrediente:", "nmEntidade", "Fornecedor"),
        "Fornecedor": ("nmEntidade", "Fornecedor:", "nmIngrediente", "Ingrediente"),
        "Grupo": ("nmGrupoIngrediente", "Grupo:", "nmIngrediente", "Ingrediente"),
    }[agrupamento]
    titulo = palavra + " de Ingrediente"
    colunas = [("dtLancamento", "Data", 2, 18, "dd/MM/yyyy", None), (outra_coluna, outra_rotulo, 21, 62, None, None),
               ("nuNota", "Nota", 84, 16, None, None), ("qtIngrediente", "Quantidade (kg)", 101, 28, QTD, "dbQuantidade"),
               ("vlUnitario", "Valor unit.", 130, 24, VALOR, "dbValorUnitario"), ("vlTotal", "Valor total", 155, 33, VALOR, "dbValorTotal")]
    cab = [rotulo("Titulo", titulo, 0, 3, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           rotulo("Periodo", "", 0, 11, 190, 5, alinhamento="centro"), linha("lnCabecalho", 0, 18, 190)]
    det = []
    for col, texto, esq, larg, formato, nome in colunas:
        extra = {"alinhamento": "direita"} if formato and formato != "dd/MM/yyyy" else {}
        nome_rotulo = "LabelEntidade" if texto == "Fornecedor" else "lb" + col
        cab.append(rotulo(nome_rotulo, texto, esq, 20, larg, fonte=NEGRITO, **extra))
        c = {"tipo": "campo", "nome": nome or "db" + col, "campo": col, "esquerda": esq, "topo": 0, "largura": larg, "altura": 5}
        if formato:
            c["formato"] = formato
        c.update(extra)
        det.append(c)
    cab.append(linha("lnColunas", 0, 26, 190))
    rot_grupo = "LabelEntidade" if agrupamento == "Fornecedor" else "lbGrupo"
    cab_grupo = [rotulo(rot_grupo, grupo_rotulo, 2, 1, 24, fonte=NEGRITO),
                 {"tipo": "campo", "nome": "dbGrupo", "campo": grupo_campo, "esquerda": 27, "topo": 1, "largura": 160, "altura": 5,
                  "fonte": NEGRITO}]
    rod_grupo = [linha("lnGrupo", 101, 0.5, 87),
                 {"tipo": "calculo", "nome": "SomaQuantidadeGrupo", "funcao": "soma", "campo": "qtIngrediente", "escopo": "Grupo",
                  "formato": QTD, "esquerda": 101, "topo": 1, "largura": 28, "altura": 5, "alinhamento": "direita", "fonte": NEGRITO},
                 {"tipo": "calculo", "nome": "SomaValorTotalGrupo", "funcao": "soma", "campo": "vlTotal", "escopo": "Grupo",
                  "formato": VALOR, "esquerda": 155, "topo": 1, "largura": 33, "altura": 5, "alinhamento": "direita", "fonte": NEGRITO}]
    sumario = [linha("lnSumario", 0, 1, 190), rotulo("lbTotal", "Total geral", 2, 2, 40, fonte=NEGRITO),
               {"tipo": "calculo", "nome": "SomaQuantidade", "funcao": "soma", "campo": "qtIngrediente", "formato": QTD,
                "esquerda": 101, "topo": 2, "largura": 28, "altura": 5, "alinhamento": "direita", "fonte": NEGRITO},
               {"tipo": "calculo", "nome": "SomaValorTotal", "funcao": "soma", "campo": "vlTotal", "formato": VALOR,
                "esquerda": 155, "topo": 2, "largura": 33, "altura": 5, "alinhamento": "direita", "fonte": NEGRITO},
               rotulo("lbMedia", "Valor médio (R$/kg):", 60, 8, 60, fonte=NEGRITO, alinhamento="direita"),
               rotulo("lbValorUnitario", "", 130, 8, 24, alinhamento="direita", fonte=NEGRITO)]
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": titulo,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": [{"nome": "Grupo", "campo": grupo_campo,
                    "cabecalho": {"nome": "BandaGrupo", "altura": 7, "componentes": cab_grupo},
                    "rodape": {"nome": "RodapeGrupo", "altura": 8, "componentes": rod_grupo}}],
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 28, "componentes": cab},
                   "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": det},
                   "sumario": {"nome": "BandaSumario", "altura": 15, "componentes": sumario}},
    }


for palavra in ("Compra", "Venda"):
    for agrupamento in ("Ingrediente", "Fornecedor", "Grupo"):
        grava("fabIngrediente%sGroup%s.rtm" % (palavra, agrupamento), lancamentos(palavra, agrupamento))

# stock reports: a header with title and period, columns with captions, groups with sums


def colunas_relatorio(titulo, colunas, grupos, somas, paisagem=False, sumario_somas=None, linha_extra=None, nomes=None, eventos=None):
    """colunas: (field, caption, left, width, format); grupos: [(name, field, caption)]; somas: fields summed per group.
    A field None prints an empty box (a blank column to fill by hand). nomes renames components (the screen formats
    some names with the module's decimals)."""
    nomes = nomes or {}
    eventos = eventos or {}
    largura = 277 if paisagem else 190
    cab = [rotulo("Titulo", titulo, 0, 3, largura, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           rotulo("Periodo", "", 0, 11, largura, 5, alinhamento="centro"), linha("lnCabecalho", 0, 18, largura)]
    det = []
    for campo, texto, esq, larg, formato in colunas:
        numero = formato is not None and formato != "dd/MM/yyyy"
        extra = {"alinhamento": "direita"} if numero else {}
        cab.append(rotulo("lb" + (campo or "Vazio%d" % esq), texto, esq, 20, larg, fonte=NEGRITO, **extra))
        if campo is None:
            det.append(linha("lnPreencher%d" % esq, esq, 4.5, larg))
            continue
        c = {"tipo": "campo", "nome": nomes.get(campo, "db" + campo), "campo": campo, "esquerda": esq, "topo": 0, "largura": larg,
             "altura": 5}
        if formato:
            c["formato"] = formato
        if campo in eventos:
            c["aoObterTexto"] = eventos[campo]
        c.update(extra)
        det.append(c)
    cab.append(linha("lnColunas", 0, 26, largura))
    pos = {campo: (esq, larg, formato) for campo, _, esq, larg, formato in colunas}

    def soma(nome, campo, escopo):
        esq, larg, formato = pos[campo]
        c = {"tipo": "calculo", "nome": nome, "funcao": "soma", "campo": campo, "formato": formato, "esquerda": esq, "topo": 1.5,
             "largura": larg, "altura": 5, "alinhamento": "direita", "fonte": NEGRITO}
        if escopo:
            c["escopo"] = escopo
        return c

    lista_grupos = []
    for n, (nome, campo, texto) in enumerate(grupos):
        cab_g = [rotulo("lbGrupo%s" % nome, texto, 2 + 4 * n, 1, 30, fonte=NEGRITO),
                 {"tipo": "campo", "nome": "dbGrupo%s" % nome, "campo": campo, "esquerda": 32 + 4 * n, "topo": 1, "largura": 150, "altura": 5,
                  "fonte": NEGRITO}]
        rod_g = [linha("lnGrupo%s" % nome, 0, 0.5, largura)] + [soma(nomes.get("grupo:" + c, "Soma%s%s" % (c, nome)), c, nome) for c in somas]
        if somas:
            rod_g.append(rotulo("lbTotal%s" % nome, "Total", 2 + 4 * n, 1.5, 30, fonte=NEGRITO))
        lista_grupos.append({"nome": nome, "campo": campo, "cabecalho": {"nome": "BandaGrupo%s" % nome, "altura": 7, "componentes": cab_g},
                             "rodape": {"nome": "RodapeGrupo%s" % nome, "altura": 8 if somas else 2, "componentes": rod_g}})
    bandas = {"cabecalho": {"nome": "BandaCabecalho", "altura": 28, "componentes": cab},
              "detalhe": {"nome": "BandaDetalhe", "altura": 7 if linha_extra else 5, "componentes": det}}
    if sumario_somas:
        sumario = [linha("lnSumario", 0, 1, largura), rotulo("lbTotalGeral", "Total geral", 2, 1.5, 40, fonte=NEGRITO)]
        sumario += [soma(nomes.get("sumario:" + c, "Soma%s" % c), c, None) for c in sumario_somas]
        bandas["sumario"] = {"nome": "BandaSumario", "altura": 9, "componentes": sumario}
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": titulo,
        "pagina": {"papel": "A4", "orientacao": "paisagem" if paisagem else "retrato",
                   "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": lista_grupos, "bandas": bandas}


# the stock of each product at a date with its cost, by kind (and farm, on every farm)
grava("fabEstoque.rtm", colunas_relatorio(
    "Estoque",
    [("cdProduto", "Código", 2, 14, None), ("nmProduto", "Produto", 17, 50, None), ("nmGrupo", "Grupo", 68, 34, None),
     ("qtEstoqueMinimo", "Est. mínimo", 103, 20, QTD), ("qtEstoqueAtual", "Estoque (kg)", 124, 21, QTD),
     ("vlCusto", "Custo (R$/kg)", 146, 22, VALOR), ("vlCustoTotal", "Custo total", 169, 21, VALOR)],
    [("Tipo", "Tipo", "Tipo:")], ["qtEstoqueAtual", "vlCustoTotal"], sumario_somas=["vlCustoTotal"],
    nomes={"qtEstoqueMinimo": "dbQuantidadeEstoqueMinimo", "qtEstoqueAtual": "dbQuantidadeEstoque", "vlCusto": "dbvlCustoUnitario",
           "vlCustoTotal": "dbvlCustoTotal", "grupo:qtEstoqueAtual": "SomaQuantidade", "grupo:vlCustoTotal": "SomaCustoTotal",
           "sumario:vlCustoTotal": "SomaCustoTotalGeral"}))

# the quantity movement of a period: opening, each kind of entry and exit, closing
grava("fabMovimentacaoQuantitativa.rtm", colunas_relatorio(
    "Movimentação Quantitativa do Estoque",
    [("nmItem", "Produto", 2, 44, None), ("qtInicial", "Inicial", 47, 20, QTD), ("qtCompra", "Compra", 68, 20, QTD),
     ("qtProducaoP", "Produção", 89, 20, QTD), ("qtAcertoEnt", "Acerto (+)", 110, 20, QTD), ("qtAcertoSai", "Acerto (-)", 131, 20, QTD),
     ("qtVenda", "Venda", 152, 20, QTD), ("qtConsumo", "Consumo", 173, 20, QTD), ("qtProducaoR", "Uso em ração", 194, 23, QTD),
     ("qtProducaoN", "Uso em núcleo", 218, 23, QTD), ("qtFinal", "Final", 242, 20, QTD), ("percQuebra", "Quebra %", 263, 14, VALOR)],
    [("Tipo", "nmTipo", "Tipo:")], [], paisagem=True))

# the valued movement: opening, entries, exits and closing with their values
grava("fabMovimentacao.rtm", colunas_relatorio(
    "Movimentação Financeira do Estoque",
    [("nmItem", "Produto", 2, 50, None), ("qtInicial", "Qtde inicial", 53, 22, QTD), ("vlInicial", "Valor inicial", 76, 22, VALOR),
     ("qtEntrada", "Qtde entrada", 99, 22, QTD), ("vlEntrada", "Valor entrada", 122, 22, VALOR), ("qtSaida", "Qtde saída", 145, 22, QTD),
     ("vlSaida", "Valor saída", 168, 22, VALOR), ("qtFinal", "Qtde final", 191, 22, QTD), ("vlFinal", "Valor final", 214, 22, VALOR),
     ("vlCustoFim", "Custo final (R$/kg)", 237, 38, VALOR)],
    [("Tipo", "nmTipo", "Tipo:")], ["vlInicial", "vlEntrada", "vlSaida", "vlFinal"], paisagem=True,
    sumario_somas=["vlInicial", "vlEntrada", "vlSaida", "vlFinal"]))

# the daily history: every movement (or one row a day) with the stock before and after it
for arquivo, operacao in (("fabHistoricoEstoque.rtm", True), ("fabHistoricoEstoqueAgrupadoDia.rtm", False)):
    cols = [("dtLancamento", "Data", 6, 20, "dd/MM/yyyy")]
    if operacao:
        cols.append(("TipoOperacao", "Operação", 27, 40, None))
    cols += [("qtAnterior", "Anterior", 92, 24, QTD), ("qtEntrada", "Entrada", 117, 24, QTD), ("qtSaida", "Saída", 142, 24, QTD),
             ("qtAtual", "Atual", 167, 23, QTD)]
    grava(arquivo, colunas_relatorio("Histórico Diário do Estoque", cols,
                                     [("Tipo", "Tipo", "Tipo:"), ("Produto", "nmProduto", "Produto:")], []))

# the count form: the stock the program knows and a blank to write what was counted
grava("fabFormularioContagemEstoque.rtm", colunas_relatorio(
    "Formulário de Acerto de Estoque",
    [("cdProduto", "Código", 2, 14, None), ("nmProduto", "Produto", 17, 70, None), ("nmGrupo", "Grupo", 88, 40, None),
     ("qtEstoqueAtual", "Estoque (kg)", 129, 24, QTD), (None, "Contagem (kg)", 158, 32, None)],
    [("Tipo", "Tipo", "Tipo:")], [], linha_extra=True))

# the ration sheet: each ration's formula in force with up to three batches; the screen's callbacks
# scale each line to the batch (no fixed batch: the formula's own weight and quantities)


def ficha_racao(grande, titulo="Fórmula de Ração", produto="nmRacao", item="nome", quantidade="qtFormula", tipo="Tipo",
                grupo_nome="Racao"):
    tam = 11 if grande else 8
    alt = 7 if grande else 5
    cab = [rotulo("Titulo", titulo, 0, 3, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           linha("lnCabecalho", 0, 12, 190)]
    lote = [{"tipo": "campo", "nome": "ppLsumBatida%d" % n, "campo": "qtPesoTotal", "aoObterTexto": "Batida%dGetText" % n,
             "formato": QTD, "esquerda": 100 + 30 * (n - 1), "topo": 8, "largura": 28, "altura": alt, "alinhamento": "direita",
             "fonte": NEGRITO} for n in (1, 2, 3)]
    grupo = [{"tipo": "campo", "nome": "db" + produto, "campo": produto, "esquerda": 0, "topo": 1, "largura": 110, "altura": alt,
              "fonte": {"negrito": True, "tamanho": tam + 1}},
             rotulo("lbComposicao", "Fórmula de:", 112, 1, 22, fonte=NEGRITO),
             {"tipo": "campo", "nome": "dbdtComposicao", "campo": "dtComposicao", "aoObterTexto": "eventoAjustaDataInicial",
              "formato": "dd/MM/yyyy", "esquerda": 134, "topo": 1, "largura": 26, "altura": alt},
             {"tipo": "campo", "nome": "dbnmGrupoRacao", "campo": "nmGrupoRacao", "esquerda": 160, "topo": 1, "largura": 30, "altura": alt},
             rotulo("lbBatidas", "Batidas (kg):", 2, 8, 60, fonte=NEGRITO)] + lote
    det = [{"tipo": "campo", "nome": "dbTipo", "campo": tipo, "esquerda": 2, "topo": 0, "largura": 24, "altura": alt}] if tipo else []
    det += [{"tipo": "campo", "nome": "db" + item, "campo": item, "esquerda": 27, "topo": 0, "largura": 72, "altura": alt}]
    det += [{"tipo": "campo", "nome": "ppLBatida%d" % n, "campo": quantidade, "aoObterTexto": "Batida%dGetText" % n, "formato": QTD,
             "esquerda": 100 + 30 * (n - 1), "topo": 0, "largura": 28, "altura": alt, "alinhamento": "direita"} for n in (1, 2, 3)]
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": titulo,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": tam},
        "grupos": [{"nome": grupo_nome, "campo": produto, "cabecalho": {"nome": "BandaGrupo", "altura": 8 + alt + 2, "componentes": grupo},
                    "rodape": {"nome": "RodapeGrupo", "altura": 4, "componentes": [linha("lnGrupo", 0, 2, 190)]}}],
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 14, "componentes": cab},
                   "detalhe": {"nome": "BandaDetalhe", "altura": alt, "componentes": det}}}


grava("fabRacaoBatidas.rtm", ficha_racao(False))
grava("fabRacaoBatidasG.rtm", ficha_racao(True))

# where each ingredient goes: the nuclei and rations whose current formula holds it
grava("fabUsoIngrediente.rtm", colunas_relatorio(
    "Uso de Ingrediente",
    [("TipoMist", "Tipo", 6, 20, None), ("nmNouR", "Núcleo / Ração", 27, 70, None), ("dtComposicao", "Fórmula de", 98, 22, "dd/MM/yyyy"),
     ("qtIngrediente", "Quantidade (kg)", 121, 24, QTD), ("qtPesoTotal", "Peso da fórmula", 146, 24, QTD),
     ("percFormula", "% da fórmula", 171, 19, VALOR)],
    [("Ingrediente", "nmIngrediente", "Ingrediente:")], [], eventos={"dtComposicao": "eventoAjustaDataInicial"}))

# the cost of each produced ration at a date: one row per ration, or every formula line with its share
grava("fabRacaoCustoResumido.rtm", colunas_relatorio(
    "Custo da Ração Produzida",
    [("codigo", "Código", 2, 16, None), ("nome", "Ração", 19, 100, None), ("qtPesoTotal", "Peso da fórmula (kg)", 120, 34, QTD),
     ("vlCusto", "Custo (R$/kg)", 155, 35, VALOR)],
    [], [], nomes={"vlCusto": "dbvlCustoUnitario"}))
grava("fabRacaoCusto.rtm", colunas_relatorio(
    "Custo da Ração Produzida",
    [("tipo", "Tipo", 6, 20, None), ("nome", "Ingrediente / Núcleo", 27, 44, None), ("qtFormula", "Qtde (kg)", 72, 18, QTD),
     ("vlPercqtFormula", "% qtde", 91, 13, VALOR), ("vlCusto", "Custo (R$/kg)", 105, 21, VALOR), ("vlFormula", "Custo na fórmula", 127, 26, VALOR),
     ("vlTotal", "Custo/kg", 154, 17, VALOR), ("vlPercvlTotal", "% custo", 172, 18, VALOR)],
    [("Racao", "Racao", "Produto:")], ["qtFormula", "vlTotal"],
    # the line's cost and its share of a kg in the module's value decimals, as their sum
    nomes={"vlCusto": "dbvlCustoUnitario", "vlFormula": "dbValorTotal", "vlTotal": "dbvlCustoTotal", "grupo:qtFormula": "SomaQuantidade",
           "grupo:vlTotal": "SomaCustoTotal"}))

# the formulas of nuclei and rations made in a period, each line at today's cost
analise = colunas_relatorio(
    "Análise de Fórmula",
    [("nmProduto", "Ingrediente / Núcleo", 10, 90, None), ("qtProduto", "Quantidade (kg)", 101, 30, QTD),
     ("vlCusto", "Custo (R$/kg)", 132, 28, VALOR)],
    [("Tipo", "Tipo", "Tipo:"), ("Composicao", "cdComposicao", "Fórmula:")], ["qtProduto"],
    nomes={"vlCusto": "dbvlCustoUnitario", "grupo:qtProduto": "SomaQuantidade"})
tipo, composicao = analise["grupos"]
tipo["cabecalho"]["componentes"][1]["aoObterTexto"] = "eventoGetTipoProduto"
tipo["rodape"]["componentes"][1]["nome"] = "SomaQuantidadeTipo"
# the formula's product, date and group in place of its code
composicao["cabecalho"]["componentes"][1].update({"campo": "Nome", "largura": 90})
composicao["cabecalho"]["componentes"] += [
    {"tipo": "campo", "nome": "dbdtComposicao", "campo": "dtComposicao", "aoObterTexto": "eventoAjustaDataInicial", "formato": "dd/MM/yyyy",
     "esquerda": 128, "topo": 1, "largura": 22, "altura": 5},
    {"tipo": "campo", "nome": "dbnmGrupoRacao", "campo": "nmGrupoRacao", "esquerda": 152, "topo": 1, "largura": 38, "altura": 5}]
grava("fabAnaliseFormula.rtm", analise)


# ration purchases (and sales, on the same templates) grouped by ration, party or group
def lancamentos_racao(agrupamento):
    grupo_campo, grupo_rotulo, outra, outra_rotulo = {
        "Racao": ("nmRacao", "Ração:", "nmEntidade", "Fornecedor"),
        "Fornecedor": ("nmEntidade", "Fornecedor:", "nmRacao", "Ração"),
        "Grupo": ("nmGrupoRacao", "Grupo:", "nmRacao", "Ração"),
    }[agrupamento]
    m = colunas_relatorio(
        "Compra de Ração",
        [("dtLancamento", "Data", 2, 18, "dd/MM/yyyy"), (outra, outra_rotulo, 21, 62, None), ("nuNota", "Nota", 84, 16, None),
         ("qtRacao", "Quantidade (kg)", 101, 28, QTD), ("vlUnitario", "Valor unit.", 130, 24, VALOR), ("vlTotal", "Valor total", 155, 33, VALOR)],
        [("Grupo", grupo_campo, grupo_rotulo)], ["qtRacao", "vlTotal"], sumario_somas=["qtRacao", "vlTotal"],
        nomes={"qtRacao": "dbQuantidade", "vlUnitario": "dbValorUnitario", "vlTotal": "dbValorTotal", "grupo:qtRacao": "SomaQuantidadeGrupo",
               "grupo:vlTotal": "SomaValorTotalGrupo", "sumario:qtRacao": "SomaQuantidade", "sumario:vlTotal": "SomaValorTotal"})
    # the party's captions read "Comprador" on a sale
    for c in m["bandas"]["cabecalho"]["componentes"]:
        if c.get("texto") == "Fornecedor":
            c["nome"] = "LabelEntidade"
    if agrupamento == "Fornecedor":
        m["grupos"][0]["cabecalho"]["componentes"][0]["nome"] = "LabelEntidade"
    sumario = m["bandas"]["sumario"]
    sumario["altura"] = 15
    sumario["componentes"] += [rotulo("lbMedia", "Valor médio (R$/kg):", 60, 8, 60, fonte=NEGRITO, alinhamento="direita"),
                               rotulo("lbValorUnitario", "", 130, 8, 24, alinhamento="direita", fonte=NEGRITO)]
    return m


for agrupamento in ("Racao", "Fornecedor", "Grupo"):
    grava("fabRacaoCompraGroup%s.rtm" % agrupamento, lancamentos_racao(agrupamento))

# the ration sales summed per buyer and ration
resumo = colunas_relatorio(
    "Venda de Ração",
    [("nmRacao", "Ração", 10, 80, None), ("qtRacao", "Quantidade (kg)", 101, 28, QTD), ("vlUnitario", "Valor médio", 130, 24, VALOR),
     ("vlTotal", "Valor total", 155, 33, VALOR)],
    [("Comprador", "nmEntidade", "Comprador:")], ["qtRacao", "vlTotal"], sumario_somas=["qtRacao", "vlTotal"],
    nomes={"qtRacao": "dbQuantidade", "vlUnitario": "dbValorUnitario", "vlTotal": "dbValorTotal", "grupo:qtRacao": "SomaQuantidadeGrupo",
           "grupo:vlTotal": "SomaValorTotalGrupo", "sumario:qtRacao": "SomaQuantidade", "sumario:vlTotal": "SomaValorTotal"})
grava("fabRacaoVendaFornecedorResumida.rtm", resumo)

# where each nucleus goes: the rations whose current formula holds it
grava("fabUsoNucleo.rtm", colunas_relatorio(
    "Uso de Núcleo",
    [("nmNouR", "Ração", 10, 87, None), ("dtComposicao", "Fórmula de", 98, 22, "dd/MM/yyyy"),
     ("qtNucleo", "Quantidade (kg)", 121, 24, QTD), ("qtPesoTotal", "Peso da fórmula", 146, 24, QTD),
     ("percFormula", "% da fórmula", 171, 19, VALOR)],
    [("Nucleo", "nmNucleo", "Núcleo:")], [], eventos={"dtComposicao": "eventoAjustaDataInicial"}))


# the nucleus sheet: each nucleus's formula in force with up to three batches
grava("fabNucleoBatidas.rtm", ficha_racao(False, "Fórmula de Núcleo", "nmNucleo", "nmIngrediente", "qtIngrediente", None, "Nucleo"))
grava("fabNucleoBatidasG.rtm", ficha_racao(True, "Fórmula de Núcleo", "nmNucleo", "nmIngrediente", "qtIngrediente", None, "Nucleo"))

# names the screen formats with the module's decimals
CUSTO = {"vlCustoAtual": "dbvlCustoUnitario", "vlCusto": "dbvlCustoUnitario", "vlCustoTotal": "dbvlCustoTotal",
         "sumario:vlCustoTotal": "SomaCustoTotalGeral"}

# the quality measured on each purchase, grouped by supplier, note or ingredient
for arquivo, campo, rot in (("fabQualidadeFornecedor.rtm", "nmFornecedor", "Fornecedor:"), ("fabQualidadeNota.rtm", "nuNota", "Nota:"),
                            ("fabQualidadeIngrediente.rtm", "Ingrediente", "Ingrediente:")):
    cols = [("dtLancamento", "Data", 2, 18, "dd/MM/yyyy")]
    outras = [("nuNota", "Nota", 16), ("Ingrediente", "Ingrediente", 48), ("nmFornecedor", "Fornecedor", 48)]
    x = 21
    for c, t, l in outras:
        if c == campo:
            continue
        cols.append((c, t, x, l - 1, None))
        x += l
    cols += [("qtIngrediente", "Qtde (kg)", x, 20, QTD), ("nmItemQualidade", "Item de qualidade", x + 21, 40, None),
             ("qtitemqualidade", "Medido", x + 62, 18, VALOR), ("nmUnidade", "Unidade", x + 81, 190 - x - 81, None)]
    grava(arquivo, colunas_relatorio("Análise de Qualidade", cols, [("Grupo", campo, rot)], []))

# the ingredients the productions used: every deduction, per product made, or one line each
abat = [("Tipo", "Tipo", 23, 18, None), ("producao", "Produção de", 42, 58, None), ("qtIngrediente", "Quantidade (kg)", 101, 28, QTD),
        ("vlCustoAtual", "Custo (R$/kg)", 130, 28, VALOR), ("vlCustoTotal", "Custo total", 159, 31, VALOR)]
nomes_abat = dict(CUSTO, qtIngrediente="dbQuantidade")
nomes_abat.update({"grupo:qtIngrediente": "SomaQuantidadeIngrediente", "grupo:vlCustoTotal": "SomaCustoTotalIngrediente",
                   "sumario:qtIngrediente": "SomaQuantidade"})
grava("fabIngredienteAbatimento.rtm", colunas_relatorio(
    "Utilização de Ingrediente", [("dtLancamento", "Data", 2, 20, "dd/MM/yyyy")] + abat,
    [("Ingrediente", "nmIngrediente", "Ingrediente:")], ["qtIngrediente", "vlCustoTotal"], sumario_somas=["qtIngrediente", "vlCustoTotal"],
    nomes=nomes_abat))
grava("fabIngredienteAbatimentoAgrupado.rtm", colunas_relatorio(
    "Utilização de Ingrediente", abat, [("Ingrediente", "nmIngrediente", "Ingrediente:")], ["qtIngrediente", "vlCustoTotal"],
    sumario_somas=["qtIngrediente", "vlCustoTotal"], nomes=nomes_abat))
grava("fabIngredienteAbatimentoResumido.rtm", colunas_relatorio(
    "Utilização de Ingrediente", [("nmIngrediente", "Ingrediente", 2, 98, None)] + abat[2:], [], [],
    sumario_somas=["qtIngrediente", "vlCustoTotal"], nomes=nomes_abat))

# the nuclei made: every production, per nucleus, or per nucleus and ingredient
grava("fabNucleoProducao.rtm", colunas_relatorio(
    "Produção de Núcleo",
    [("dtLancamento", "Data", 6, 20, "dd/MM/yyyy"), ("nmGrupoRacao", "Grupo", 27, 73, None), ("qtNucleo", "Quantidade (kg)", 101, 28, QTD),
     ("vlCusto", "Custo (R$/kg)", 130, 28, VALOR), ("vlCustoTotal", "Custo total", 159, 31, VALOR)],
    [("Nucleo", "nmNucleo", "Núcleo:")], ["qtNucleo", "vlCustoTotal"], sumario_somas=["qtNucleo", "vlCustoTotal"],
    nomes=dict(CUSTO, qtNucleo="dbQuantidade", **{"sumario:qtNucleo": "SomaQuantidade"})))
grava("fabNucleoProducaoAgrupada.rtm", colunas_relatorio(
    "Produção de Núcleo",
    [("nmNucleo", "Núcleo", 2, 70, None), ("nmGrupoRacao", "Grupo", 73, 50, None), ("qtNucleo", "Quantidade (kg)", 124, 30, QTD),
     ("vlCustoTotal", "Custo total", 155, 35, VALOR)],
    [], [], sumario_somas=["qtNucleo", "vlCustoTotal"], nomes=dict(CUSTO, qtNucleo="dbQuantidade", **{"sumario:qtNucleo": "SomaQuantidade"})))
grava("fabNucleoProducaoIngredientes.rtm", colunas_relatorio(
    "Produção de Núcleo",
    [("nmIngrediente", "Ingrediente", 6, 94, None), ("qtIngrediente", "Quantidade (kg)", 101, 28, QTD),
     ("vlCustoAtual", "Custo (R$/kg)", 130, 28, VALOR), ("vlIngrediente", "Custo total", 159, 31, VALOR)],
    [("Nucleo", "nmNucleo", "Núcleo:")], ["qtIngrediente", "vlIngrediente"], sumario_somas=["qtIngrediente", "vlIngrediente"],
    nomes=dict(CUSTO, qtIngrediente="dbQuantidade", vlIngrediente="dbvlCustoTotal", **{"sumario:qtIngrediente": "SomaQuantidade"})))

# the nuclei the ration productions used
grava("fabNucleoAbatimento.rtm", colunas_relatorio(
    "Consumo de Núcleo",
    [("dtLancamento", "Data", 6, 20, "dd/MM/yyyy"), ("nmRacao", "Ração", 27, 120, None), ("qtNucleo", "Quantidade (kg)", 150, 40, QTD)],
    [("Nucleo", "nmNucleo", "Núcleo:")], ["qtNucleo"], sumario_somas=["qtNucleo"],
    nomes={"qtNucleo": "dbQuantidade", "sumario:qtNucleo": "SomaQuantidade"}))
grava("fabNucleoAbatimentoAgrupado.rtm", colunas_relatorio(
    "Consumo de Núcleo", [("nmRacao", "Ração", 6, 140, None), ("qtNucleo", "Quantidade (kg)", 150, 40, QTD)],
    [("Nucleo", "nmNucleo", "Núcleo:")], ["qtNucleo"], sumario_somas=["qtNucleo"],
    nomes={"qtNucleo": "dbQuantidade", "sumario:qtNucleo": "SomaQuantidade"}))

# the ration productions: every one, per ration, or per ration with what it used
grava("fabRacaoProducao.rtm", colunas_relatorio(
    "Produção de Ração",
    [("dtLancamento", "Data", 6, 20, "dd/MM/yyyy"), ("cdLoteProducao", "Lote", 27, 20, None), ("nmGrupoRacao", "Grupo", 48, 52, None),
     ("qtRacao", "Quantidade (kg)", 101, 28, QTD), ("vlCusto", "Custo (R$/kg)", 130, 28, VALOR),
     ("vlCustoTotal", "Custo total", 159, 31, VALOR)],
    [("Racao", "nmRacao", "Ração:")], ["qtRacao", "vlCustoTotal"], sumario_somas=["qtRacao", "vlCustoTotal"],
    nomes=dict(CUSTO, qtRacao="dbQuantidade", **{"sumario:qtRacao": "SomaQuantidade"})))
grava("fabRacaoProducaoAgrupada.rtm", colunas_relatorio(
    "Produção de Ração",
    [("nmRacao", "Ração", 2, 70, None), ("nmGrupoRacao", "Grupo", 73, 50, None), ("qtRacao", "Quantidade (kg)", 124, 30, QTD),
     ("vlCustoTotal", "Custo total", 155, 35, VALOR)],
    [], [], sumario_somas=["qtRacao", "vlCustoTotal"], nomes=dict(CUSTO, qtRacao="dbQuantidade", **{"sumario:qtRacao": "SomaQuantidade"})))
grava("fabRacaoProducaoIngredientes.rtm", colunas_relatorio(
    "Produção de Ração",
    [("Tipo", "Tipo", 6, 22, None), ("nome", "Ingrediente / Núcleo", 29, 71, None), ("qtFormula", "Quantidade (kg)", 101, 28, QTD),
     ("vlCustoAtual", "Custo (R$/kg)", 130, 28, VALOR), ("vlFormula", "Custo total", 159, 31, VALOR)],
    [("Racao", "nmRacao", "Ração:")], ["qtFormula", "vlFormula"], sumario_somas=["vlFormula"],
    nomes=dict(CUSTO, qtFormula="dbQuantidade", vlFormula="dbvlCustoTotal", **{"sumario:vlFormula": "SomaCustoTotalGeral"})))


# nucleus sales grouped by nucleus, buyer or group
def venda_nucleo(agrupamento):
    grupo_campo, grupo_rotulo, outra, outra_rotulo = {
        "Nucleo": ("nmNucleo", "Núcleo:", "nmEntidade", "Comprador"),
        "Comprador": ("nmEntidade", "Comprador:", "nmNucleo", "Núcleo"),
        "Grupo": ("nmGrupoRacao", "Grupo:", "nmNucleo", "Núcleo"),
    }[agrupamento]
    m = colunas_relatorio(
        "Venda de Núcleo",
        [("dtLancamento", "Data", 2, 18, "dd/MM/yyyy"), (outra, outra_rotulo, 21, 62, None), ("nuNota", "Nota", 84, 16, None),
         ("qtNucleo", "Quantidade (kg)", 101, 28, QTD), ("vlUnitario", "Valor unit.", 130, 24, VALOR), ("vlTotal", "Valor total", 155, 33, VALOR)],
        [("Grupo", grupo_campo, grupo_rotulo)], ["qtNucleo", "vlTotal"], sumario_somas=["qtNucleo", "vlTotal"],
        nomes={"qtNucleo": "dbQuantidade", "vlUnitario": "dbValorUnitario", "vlTotal": "dbValorTotal", "grupo:qtNucleo": "SomaQuantidadeGrupo",
               "grupo:vlTotal": "SomaValorTotalGrupo", "sumario:qtNucleo": "SomaQuantidade", "sumario:vlTotal": "SomaValorTotal"})
    sumario = m["bandas"]["sumario"]
    sumario["altura"] = 15
    sumario["componentes"] += [rotulo("lbMedia", "Valor médio (R$/kg):", 60, 8, 60, fonte=NEGRITO, alinhamento="direita"),
                               rotulo("lbValorUnitario", "", 130, 8, 24, alinhamento="direita", fonte=NEGRITO)]
    return m


for agrupamento in ("Nucleo", "Comprador", "Grupo"):
    grava("fabNucleoVendaGroup%s.rtm" % agrupamento, venda_nucleo(agrupamento))

# the purchase forecast: stock, consumption over the days and how many days the stock lasts
previsao = [("nmIngrediente", "Ingrediente", 2, 72, None), ("qtdeEstoque", "Estoque (kg)", 75, 26, QTD),
            ("qtdeConsumo", "Consumo no período", 102, 33, QTD), ("qtconsDiario", "Consumo diário", 136, 27, QTD),
            ("diasestoque", "Dias de estoque", 164, 26, VALOR)]
nomes_previsao = {"qtdeEstoque": "dbQuantidadeEstoque", "qtdeConsumo": "dbQuantidadeConsumoEsperado",
                  "qtconsDiario": "dbQuantidadeConsumoDiario"}
grava("fabIngredientePrevisaoCompra.rtm", colunas_relatorio(
    "Previsão Compra de Ingredientes para a Produção", previsao, [], [], nomes=nomes_previsao))
grava("fabIngredientePrevisaoCompraAgrupado.rtm", colunas_relatorio(
    "Previsão Compra de Ingredientes para a Produção", previsao, [("Grupo", "nmGrupoIngrediente", "Grupo:")], [], nomes=nomes_previsao))

# traceability: each production lot of a ration, where its ingredients and nuclei came from
rastreio = colunas_relatorio(
    "Rastreabilidade",
    [("lTipo", "Tipo", 6, 20, None), ("cdNm", "Ingrediente / Núcleo", 27, 60, None), ("nmNucleo", "No núcleo", 88, 40, None),
     ("DTCOMPRA", "Compra", 129, 20, "dd/MM/yyyy"), ("NMVENDEDOR", "Fornecedor", 150, 50, None), ("NUNOTA", "Nota", 201, 18, None),
     ("QTINGREDIENTE", "Quantidade (kg)", 220, 24, QTD), ("NMLOTE", "Lote", 245, 16, None), ("DTVALIDADE", "Validade", 262, 15, "dd/MM/yyyy")],
    [("Lote", "CDLOTEPRODUCAO", "Lote:"), ("Onde", "lOnde", "")], [], paisagem=True, nomes={"QTINGREDIENTE": "dbQuantidade"})
lote = rastreio["grupos"][0]["cabecalho"]
lote["componentes"][1]["largura"] = 20
lote["componentes"] += [
    {"tipo": "campo", "nome": "dbNMRACAO", "campo": "NMRACAO", "esquerda": 56, "topo": 1, "largura": 80, "altura": 5, "fonte": NEGRITO},
    rotulo("lbProducao", "Produção:", 138, 1, 20, fonte=NEGRITO),
    {"tipo": "campo", "nome": "dbDTPRODUCAO", "campo": "DTPRODUCAO", "formato": "dd/MM/yyyy", "esquerda": 158, "topo": 1, "largura": 22,
     "altura": 5},
    rotulo("lbComprador", "Comprador:", 182, 1, 22, fonte=NEGRITO),
    {"tipo": "campo", "nome": "dbNMCOMPRADOR", "campo": "NMCOMPRADOR", "esquerda": 204, "topo": 1, "largura": 73, "altura": 5}]
grava("fabRastreioIngrediente.rtm", rastreio)
